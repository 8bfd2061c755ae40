/*
 * Logs in to a test ad server and checks both directions: the request that arrives there, and what
 * the reply leaves in the settings store, in AdsManager and in the log. A test sets the reply or
 * the fault first, then logs in and waits for the answer. VELTA is one shared instance that
 * remembers having handled a reply, so tests that need several logins to count delete it in
 * between.
 */
#include <gtest/gtest.h>

#include "GameEngine/Base64.h"
#include "tests/support/services_fixture.h"

namespace {

using nlohmann::json;

class VeltaTest : public ServicesFixture {
protected:
    // Logs in once against the server's current reply and waits for the answer.
    void logIn() {
        // A failed ASSERT_TRUE leaves this helper only; the calling test goes on with its own
        // checks.
        VELTA::getInstance()->logIn();
        ASSERT_TRUE(answered());
    }

    static json candidate(const std::string& scheme, const char* textKey, const std::string& text,
                          const std::string& frequency = "30") {
        // textKey makes it a picture or a text candidate. The link is built from the scheme, so a
        // check on the link tells which candidate won. FREQUENCY travels as a string and is
        // expected back as a number.
        return {{"URL_SCHEME", scheme}, {textKey, text}, {"LINK_URL", "example.test/" + scheme},
                {"FREQUENCY", frequency}};
    }
};

// The language is ja for Japanese and en for the other two, and the id is appended only when
// positive: 42 adds "&id=42", while -3 and nothing stored leave it out.
TEST_F(VeltaTest, PostsEitherBodyFormByteForByteWithTheBasicHeader) {
    const struct {
        int storedId;
        engine::LanguageType language;
        const char* body;
    } cases[] = {
        {0, engine::LanguageType::JAPANESE, "pn=com.example.wig&pv=1.2&ov=12&lang=ja&model=Pixel 7&json=1"},
        {42, engine::LanguageType::FRENCH, "pn=com.example.wig&pv=1.2&ov=12&lang=en&model=Pixel 7&json=1&id=42"},
        {-3, engine::LanguageType::CHINESE, "pn=com.example.wig&pv=1.2&ov=12&lang=en&model=Pixel 7&json=1"},
    };
    for (const auto& c : cases) {
        if (c.storedId != 0) settings().setInt("device_id", c.storedId);
        engine::Device::setLanguage(c.language);
        // A new instance per case, so no state from the previous login carries over. The log is
        // cleared as well, which makes the body its first line.
        delete VELTA::getInstance();
        engine::clearLogLines();
        logIn();
        // The server keeps the requests of earlier cases too; the last one belongs to this login.
        const ReceivedRequest request = server.received(Endpoint::Login).back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/velta/post/post_android.php");
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.authorization, "Basic " + base64Encode(AD_CREDENTIALS));
        EXPECT_EQ(engine::logLines().at(0), c.body) << "the body is logged as it is";
        EXPECT_FALSE(anyLogContains("pass12"));
        EXPECT_FALSE(anyLogContains(base64Encode(AD_CREDENTIALS)));
    }
}

TEST_F(VeltaTest, TheFirstCandidateForAnAppNotInstalledWinsAndLaterOnesAreNotLookedAt) {
    platform.installed = {"app.installed"};
    server.setLoginReply({
        {"HOUSEAD", candidate("app.installed", "IMG_URL", "{pictures}/ads/installed")},
        {"HOUSEAD2", candidate("app.second", "IMG_URL", "{pictures}/ads/house")},
        {"HOUSEAD3", candidate("app.third", "IMG_URL", "{pictures}/ads/third")},
        {"DIALOGAD", candidate("NULL", "TEXT", "never")},
        {"dialogad2", {{"url_scheme", "app.dialog"}, {"text", "Try it"}, {"Link_Url", "https://example.test/d"}}},
        {"DIALOGAD3", candidate("app.third", "TEXT", "not looked at")},
    });
    logIn();
    EXPECT_EQ(platform.askedSchemes, (std::vector<std::string>{"app.installed", "app.second", "app.dialog"}))
        << "a NULL scheme is refused without asking the platform";
    AdsManager* ads = AdsManager::getInstance();
    EXPECT_EQ(ads->houseAdsLink, "example.test/app.second");
    EXPECT_EQ(ads->houseAdsFrequency, 30);
    // The reply's {pictures} placeholder has become the address of the test server's picture
    // endpoint.
    EXPECT_EQ(settings().getString("HOUSE_ADS_IMAGE_LINK"), server.hostAndPort(Endpoint::Pictures) + "/ads/house");
    EXPECT_EQ(ads->dialogAdsText, "Try it");
    EXPECT_EQ(ads->dialogAdsLink, "https://example.test/d");
    EXPECT_EQ(ads->dialogAdsFrequency, 0) << "a missing FREQUENCY is 0";
    EXPECT_EQ(logCount("AdsManager: setDialogAds Try it, https://example.test/d, 0"), 1);
}

TEST_F(VeltaTest, TheUserIdIsStoredBeforeTheAdsAreHandled) {
    server.setLoginReply({{"USERID", 7}, {"DIALOGAD", candidate("app.dialog", "TEXT", "Hello", "30")}});
    // Starts at -1 so that a platform that was never asked differs from an id still missing, which
    // would read as 0.
    int idWhenAdsWereHandled = -1;
    platform.onInstalledAppAsked = [&] { idWhenAdsWereHandled = settings().getInt("device_id", 0); };
    logIn();
    EXPECT_EQ(idWhenAdsWereHandled, 7);
    // Drops the store held in memory, so the next read has to come from what was really written
    // out.
    engine::SettingsStore::reset();
    EXPECT_EQ(settings().getInt("device_id", 0), 7) << "flushed with the reply";
    EXPECT_EQ(AdsManager::getInstance()->dialogAdsFrequency, 30);
}

TEST_F(VeltaTest, ASecondReplyAfterAHandledOneIsOnlyLogged) {
    server.setLoginReply({{"USERID", 7}, {"DIALOGAD", candidate("app.first", "TEXT", "First")}});
    logIn();
    // This flag is what makes the second reply count for nothing: its user id 8 and its dialog
    // text must not replace 7 and "First".
    ASSERT_TRUE(VELTA::getInstance()->replyHandled);
    server.setLoginReply({{"USERID", 8}, {"DIALOGAD", candidate("app.second", "TEXT", "Second")}});
    engine::clearLogLines();
    logIn();
    EXPECT_EQ(engine::logLines().size(), 2u) << "the body, then one line for the reply";
    EXPECT_EQ(engine::logLines().back(), "VELTA login success!");
    EXPECT_EQ(settings().getInt("device_id", 0), 7);
    EXPECT_EQ(AdsManager::getInstance()->dialogAdsText, "First");
}

// The reply set here is a good one, so anything stored would show that a fault had not kept it
// out. Garbage and NotObject end as handled with no values, thus without a failure line; the other
// faults log one.
TEST_F(VeltaTest, EveryServerFaultStoresNothingAndFailuresLogOneLineEach) {
    server.setLoginReply({{"USERID", 7}, {"DIALOGAD", candidate("app.dialog", "TEXT", "Hello")}});
    const struct {
        Fault fault;
        bool handled;  // a body that is no object counts as an empty reply
    } cases[] = {
        {Fault::Slow, false},     {Fault::Status500, false}, {Fault::Oversized, false},
        {Fault::WrongCredentials, false}, {Fault::Garbage, true}, {Fault::NotObject, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fault));
        server.setFault(Endpoint::Login, c.fault);
        // Without a fresh instance, the NotObject case would find replyHandled already true from
        // the Garbage case before it.
        delete VELTA::getInstance();
        engine::clearLogLines();
        logIn();
        EXPECT_EQ(VELTA::getInstance()->replyHandled, c.handled);
        EXPECT_EQ(logCount("VELTA HTTP response failed, error buffer: "), c.handled ? 0 : 1);
        EXPECT_EQ(settings().getInt("device_id", 0), 0);
        EXPECT_EQ(AdsManager::getInstance()->dialogAdsFrequency, 0);
        EXPECT_TRUE(platform.askedSchemes.empty());
    }
}

TEST_F(VeltaTest, AnAdServerThatIsDownLeavesTheRunWithoutAds) {
    Scenario down = scenario();
    down.fault(Endpoint::Login) = Fault::Down;
    ReferenceServer downServer(down);
    startServer(downServer);
    const std::string path = data.path() + "down.json";
    // The order counts: the file is written, WIG_CONFIG is pointed at it, and only then is the
    // configuration loaded, so that the login goes to the server that is down.
    std::ofstream(path) << json{{"adServerHost", downServer.url(Endpoint::Login)},
                                {"adServerCredentials", AD_CREDENTIALS}}.dump();
    setenv("WIG_CONFIG", path.c_str(), 1);
    Configuration::load();
    logIn();
    EXPECT_FALSE(VELTA::getInstance()->replyHandled);
    // A failure has to clear this as well, since a login still marked as under way keeps further
    // ones from being sent.
    EXPECT_FALSE(VELTA::getInstance()->loggingIn);
    // No HTTP answer came at all, so the status code is 0 rather than an error status.
    EXPECT_EQ(logCount("VELTA HTTP Status Code: 0, tag = VELTA"), 1);
    EXPECT_EQ(logCount("VELTA HTTP response failed, error buffer: "), 1);
    EXPECT_EQ(settings().getInt("device_id", 0), 0);
}

TEST_F(VeltaTest, LogInWhileARequestIsUnderWaySendsNothingMore) {
    VELTA::getInstance()->logIn();
    VELTA::getInstance()->logIn();
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.received(Endpoint::Login).size(), 1u);
}

// A login that goes before its answer came (under way, or answered and waiting for the frame)
// takes its request with it: the answer reaches no one, nothing is stored and no ad is set.
TEST_F(VeltaTest, ALoginEndedBeforeItsAnswerIsDeliveredCancelsItsRequest) {
    server.setLoginReply({{"USERID", 7}, {"DIALOGAD", candidate("app.dialog", "TEXT", "Hello")}});
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (const bool answerArrived : {false, true}) {
        SCOPED_TRACE(answerArrived ? "answered" : "under way");
        server.setFault(Endpoint::Login, answerArrived ? Fault::None : Fault::Slow);
        engine::clearLogLines();
        VELTA::getInstance()->logIn();
        ASSERT_EQ(client->getPendingCount(), 1u);
        if (answerArrived) {
            // Waits for the transfer itself without stepping a frame, so the answer has arrived
            // but is not yet delivered when the login goes.
            ASSERT_TRUE(client->waitForFinishedTransfer(std::chrono::seconds(20)));
        }
        VELTA::destroyInstance();
        EXPECT_EQ(client->getPendingCount(), 0u);
        // Gives a leftover answer frames in which to be delivered; the checks below would then
        // find its log line, id or ad.
        harness.step(3);
        EXPECT_EQ(logCount("VELTA"), 0);
        EXPECT_EQ(settings().getInt("device_id", 0), 0);
        EXPECT_EQ(AdsManager::getInstance()->dialogAdsFrequency, 0);
    }
}

}  // namespace
