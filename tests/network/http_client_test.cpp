#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/network/curl_library.h"
#include "tests/support/alone_in_a_new_process.h"
#include "tests/support/c_library_file.h"
#include "tests/support/reference_server_fixture.h"
#include "tests/support/temp_directory.h"

namespace {

// Once a request has gone out libcurl stays loaded: a case about when it is loaded runs alone
// when an earlier case in this process has loaded it.
bool curlLoadedBefore() { return isMapped(engine::kCurlLibraryName); }

class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() : server(scenario()) {}

    static Scenario scenario() {
        Scenario s;
        s.adCredentials = "user:secret";
        s.pictures["/ads/a.png"] = PictureSpec{.width = 8, .height = 4};
        s.slowDelay = std::chrono::seconds(30);
        s.oversizedBytes = 512 * 1024;
        return s;
    }

    void SetUp() override {
        startServer(server);
        engine::HttpClient::getInstance()->setLimits(testLimits());
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        server.stop();
    }

    // Sends one request and steps frames until its completion has run.
    engine::HttpResponse exchange(engine::HttpRequest request) {
        engine::HttpResponse answer;
        request.completion = [&answer](engine::HttpClient*, engine::HttpResponse* response) { answer = *response; };
        engine::HttpClient::getInstance()->send(std::move(request));
        EXPECT_TRUE(stepUntilAnswered(harness));
        return answer;
    }

    engine::HttpRequest login(const std::string& body) const {
        return {.type = engine::HttpRequest::Type::POST,
                .url = server.url(Endpoint::Login) + "/velta/post/post_android.php",
                .headers = {"Authorization: Basic dXNlcjpzZWNyZXQ="},
                .body = body,
                .tag = "LOGIN"};
    }

    ReferenceServer server;
    engine::HeadlessHarness harness{{.render = false}};
};

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadInTheNextFrameWithStatusBodyAndTag) {
    std::thread::id ranOn;
    int calls = 0;
    engine::HttpResponse answer;
    engine::HttpClient::getInstance()->send(
        {.url = server.url(Endpoint::Pictures) + "/ads/a.png",
         .tag = "PICTURE",
         .completion = [&](engine::HttpClient*, engine::HttpResponse* response) {
             ranOn = std::this_thread::get_id();
             answer = *response;
             ++calls;
         }});
    ASSERT_TRUE(engine::HttpClient::getInstance()->waitForFinishedTransfer(std::chrono::seconds(20)));
    EXPECT_EQ(calls, 0) << "a finished transfer waits for the frame";
    harness.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.responseCode, 200);
    EXPECT_EQ(answer.tag, "PICTURE");
    EXPECT_EQ(answer.body.substr(1, 3), "PNG");
    EXPECT_TRUE(answer.errorBuffer.empty());
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, LibcurlIsLoadedByTheFirstRequestNotBefore) {
    if (curlLoadedBefore()) {
        EXPECT_TRUE(passesAloneInANewProcess());
        return;
    }
    harness.step(3);
    EXPECT_FALSE(isMapped(engine::kCurlLibraryName));
    EXPECT_TRUE(exchange({.url = server.url(Endpoint::Pictures) + "/ads/a.png"}).succeeded);
    EXPECT_TRUE(isMapped(engine::kCurlLibraryName));
}

TEST_F(HttpClientTest, HeldForTheFirstFrameNothingStartsUntilThatFrameWasShown) {
    if (curlLoadedBefore()) {
        EXPECT_TRUE(passesAloneInANewProcess());
        return;
    }
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->holdUntilFirstFrame();
    engine::HttpResponse answer;
    client->send({.url = server.url(Endpoint::Pictures) + "/ads/a.png",
                  .completion = [&answer](engine::HttpClient*, engine::HttpResponse* response) { answer = *response; }});
    EXPECT_TRUE(client->waitForFinishedTransfer(std::chrono::seconds(20))) << "held: nothing to wait for";
    harness.step();
    EXPECT_FALSE(isMapped(engine::kCurlLibraryName)) << "the first frame is drawn before libcurl is loaded";
    EXPECT_EQ(client->getPendingCount(), 1u);
    ASSERT_TRUE(stepUntilAnswered(harness));
    EXPECT_TRUE(answer.succeeded) << answer.errorBuffer;
    EXPECT_TRUE(isMapped(engine::kCurlLibraryName));
}

TEST_F(HttpClientTest, PostSendsTheBodyByteForByteAndTheHeaderLines) {
    const std::string body = std::string("pn=a b&x=\xe3\x81\x82&z=", 16) + std::string(1, '\0') + "end";
    const engine::HttpResponse answer = exchange(login(body));
    EXPECT_EQ(answer.responseCode, 200);
    const auto received = server.received(Endpoint::Login);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].authorization, "Basic dXNlcjpzZWNyZXQ=");
}

TEST_F(HttpClientTest, EveryServerFaultEndsAsAFailedResponseWithOneLineOfReason) {
    const struct {
        Fault fault;
        long status;
        const char* reason;
    } cases[] = {
        {Fault::Slow, 0, "Operation timed out"},
        {Fault::Status500, 500, "HTTP status 500"},
        {Fault::Oversized, 200, "response larger than 262144 bytes"},
        {Fault::WrongCredentials, 401, "HTTP status 401"},
    };
    for (const auto& c : cases) {
        server.setFault(Endpoint::Login, c.fault);
        const engine::HttpResponse answer = exchange(login("pn=x"));
        EXPECT_FALSE(answer.succeeded) << answer.errorBuffer;
        EXPECT_EQ(answer.responseCode, c.status) << c.reason;
        EXPECT_NE(answer.errorBuffer.find(c.reason), std::string::npos) << answer.errorBuffer;
        EXPECT_EQ(answer.errorBuffer.find('\n'), std::string::npos);
    }
}

TEST_F(HttpClientTest, AnEndpointThatIsDownRefusesTheConnection) {
    Scenario down = scenario();
    down.fault(Endpoint::Login) = Fault::Down;
    ReferenceServer downServer(down);
    startServer(downServer);
    engine::HttpRequest request = login("pn=x");
    request.url = downServer.url(Endpoint::Login) + "/velta/post/post_android.php";
    const engine::HttpResponse answer = exchange(request);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.responseCode, 0);
    EXPECT_NE(answer.errorBuffer.find("onnect"), std::string::npos) << answer.errorBuffer;
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/no-scheme"}) {
        engine::HttpRequest request;
        request.url = url;
        const engine::HttpResponse answer = exchange(request);
        EXPECT_FALSE(answer.succeeded) << url;
        EXPECT_EQ(answer.errorBuffer, "only http:// and https:// URLs are fetched");
    }
}

TEST_F(HttpClientTest, QuittingCancelsARequestInFlightAndItsCompletionNeverRuns) {
    server.setFault(Endpoint::Login, Fault::Slow);
    engine::HttpClient::Limits patient = testLimits();
    patient.totalTimeout = std::chrono::seconds(60);
    engine::HttpClient::getInstance()->setLimits(patient);
    bool ran = false;
    engine::HttpRequest request = login("pn=x");
    request.completion = [&ran](engine::HttpClient*, engine::HttpResponse*) { ran = true; };
    engine::HttpClient::getInstance()->send(request);
    harness.step(30);
    engine::HttpClient::destroyInstance();
    harness.step(30);
    EXPECT_FALSE(ran);
}

// Wherever a request is when it is cancelled (held back, under way, answered and waiting for
// the frame, or further down the same frame's answers), its completion never runs and it is
// no longer pending; the requests beside it are answered as usual.
TEST_F(HttpClientTest, ACancelledRequestNeverCompletesWhereverItWas) {
    using RequestId = engine::HttpClient::RequestId;
    engine::HttpClient* client = engine::HttpClient::getInstance();
    std::vector<std::string> completed;
    const auto request = [&](const std::string& url, const std::string& tag) {
        return engine::HttpRequest{.url = url, .tag = tag, .completion = [&completed](engine::HttpClient*,
                                                                                       engine::HttpResponse* response) {
                                       completed.push_back(response->tag);
                                   }};
    };
    const std::string picture = server.url(Endpoint::Pictures) + "/ads/a.png";

    // Before any frame, with the transfers held for the first one.
    client->holdUntilFirstFrame();
    const RequestId held = client->send(request(picture, "held"));
    client->send(request(picture, "beside held"));
    engine::HttpClient::cancel(held);
    EXPECT_EQ(client->getPendingCount(), 1u);
    ASSERT_TRUE(stepUntilAnswered(harness));
    EXPECT_EQ(completed, std::vector<std::string>{"beside held"});
    EXPECT_EQ(server.received(Endpoint::Pictures).size(), 1u) << "cancelled before it started, it was never sent";

    completed.clear();
    server.setFault(Endpoint::Login, Fault::Slow);
    engine::HttpClient::Limits patient = testLimits();
    patient.totalTimeout = std::chrono::seconds(60);
    client->setLimits(patient);
    engine::HttpRequest slow = login("pn=x");
    slow.tag = "under way";
    slow.completion = request("", "").completion;
    const RequestId underWay = client->send(slow);
    harness.step(3);
    engine::HttpClient::cancel(underWay);
    EXPECT_EQ(client->getPendingCount(), 0u);

    const RequestId answered = client->send(request(picture, "answered"));
    ASSERT_TRUE(client->waitForFinishedTransfer(std::chrono::seconds(20)));
    engine::HttpClient::cancel(answered);
    EXPECT_EQ(client->getPendingCount(), 0u);
    harness.step(3);
    EXPECT_TRUE(completed.empty()) << completed.front();

    // Each one's completion cancels the other: whichever answer comes first (in the same frame
    // as the other's or not), the other's completion never runs.
    RequestId pair[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        pair[i] = client->send({.url = picture, .tag = std::to_string(i), .completion = [&, i](engine::HttpClient*,
                                                                                            engine::HttpResponse* response) {
                                    completed.push_back(response->tag);
                                    engine::HttpClient::cancel(pair[1 - i]);
                                }});
    ASSERT_TRUE(stepUntilAnswered(harness));
    harness.step(3);
    EXPECT_EQ(completed.size(), 1u);
    const RequestId second = pair[1];

    // Ids stay unique across clients: one kept past its client's end names nothing in the next.
    engine::HttpClient::destroyInstance();
    const RequestId next = engine::HttpClient::getInstance()->send(request(picture, "next client"));
    EXPECT_GT(next, second);
    engine::HttpClient::cancel(second);
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 1u);
}

// Without its library the client says why in one line, once, and answers every request as
// one that reached no server; the frames go on.
TEST(HttpClientWithoutLibcurl, SaysWhyOnceAndEveryRequestFailsAsWithoutNetwork) {
    if (curlLoadedBefore()) {
        EXPECT_TRUE(passesAloneInANewProcess());
        return;
    }
    engine::HeadlessHarness harness{{.render = false}};
    TempDirectory dir;
    const std::string notALibrary = dir.path() + "libcurl.so.4";
    std::ofstream(notALibrary) << "not a shared library\n";
    const std::string library = cLibraryFile();
    ASSERT_FALSE(library.empty());
    struct Case {
        std::string path;
        std::string lineStart;
    };
    const std::vector<Case> cases = {
        {dir.path() + "missing.so", "HttpClient: cannot load the HTTP library: " + dir.path() + "missing.so: "},
        {notALibrary, "HttpClient: cannot load the HTTP library: " + notALibrary + ": "},
        {library, "HttpClient: cannot load the HTTP library: " + library + " has no curl_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::HttpClient::setLibraryPath(c.path);
        engine::clearLogLines();
        std::vector<engine::HttpResponse> answers;
        for (int i = 0; i < 3; ++i)
            engine::HttpClient::getInstance()->send(
                {.url = "http://127.0.0.1:9/never-sent",
                 .tag = "T" + std::to_string(i),
                 .completion = [&answers](engine::HttpClient*, engine::HttpResponse* response) {
                     answers.push_back(*response);
                 }});
        EXPECT_TRUE(stepUntilAnswered(harness));
        ASSERT_EQ(answers.size(), 3u);
        for (const engine::HttpResponse& answer : answers) {
            EXPECT_FALSE(answer.succeeded);
            EXPECT_EQ(answer.responseCode, 0);
            EXPECT_EQ(answer.errorBuffer.rfind("no HTTP library: ", 0), 0u) << answer.errorBuffer;
        }
        EXPECT_EQ(answers[2].tag, "T2");
        engine::HttpClient::destroyInstance();
        std::vector<std::string> lines;
        for (const std::string& line : engine::logLines())
            if (line.rfind("HttpClient:", 0) == 0) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.lineStart, 0), 0u) << lines[0];
        EXPECT_TRUE(lines[0].ends_with("; requests fail")) << lines[0];
    }
    engine::HttpClient::setLibraryPath(engine::kCurlLibraryName);
    EXPECT_FALSE(isMapped(engine::kCurlLibraryName));
}

}  // namespace
