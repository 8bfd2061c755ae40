// The game run headless against the reference ad and time server, as `--local-services` plays
// it and as a server that hangs would leave it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "reference_server.h"
#include "tests/support/game_run.h"

namespace {

// Each line is parsed as a JSON document of its own, and a malformed one throws, which fails the
// test that asked. A file that cannot be opened gives an empty list, so callers must expect
// something to be in it.
std::vector<nlohmann::json> journal(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

// Counts lines that begin with the prefix; the same words further along a line do not count.
int linesStartingWith(const std::string& text, const std::string& prefix) {
    int count = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        count += text.compare(at, prefix.size(), prefix) == 0;
        // A last line without a newline is still counted before the walk ends: for "a\nb" the
        // position goes 0, 2, then 3, the size of the text.
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return count;
}

// Redirects this process's own storage to the game's data directory, so call it once the run is
// over. The store is reset before reading, so that it opens on that directory, and again after, so
// that later tests do not inherit it. A key that was never saved reads as 0.
int storedInt(const std::string& dataDirectory, const std::string& key) {
    engine::FileUtils::getInstance()->setWritablePath(dataDirectory);
    engine::SettingsStore::reset();
    const int value = engine::SettingsStore::getInstance()->getInt(key, 0);
    engine::SettingsStore::reset();
    return value;
}

// Game time of the first result in a journal.
std::optional<double> resultTime(const std::string& path) {
    for (const nlohmann::json& event : journal(path))
        if (event["event"] == "result") return event["t"].get<double>();
    return std::nullopt;
}

}  // namespace

TEST(NetworkRun, LocalServicesLogInOnceKeepTheIdAndShowTheDialogAdOnTheTitle) {
    TempDirectory dir;
    const std::string path = dir.path() + "journal.jsonl";
    const GameRun run =
        runGame(dir, "--local-services --headless --autoplay --seconds 60 --journal " + path, "WIG_CONFIG=");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(linesStartingWith(run.stderrText, "VELTA login success!"), 1);
    EXPECT_EQ(linesStartingWith(run.stderrText, "VELTA HTTP Status Code: 200, tag = VELTA"), 1);
    EXPECT_EQ(linesStartingWith(run.stderrText, "pn="), 1);
    EXPECT_EQ(storedInt(dir.path() + "data", "device_id"), 1001);

    std::string scene;
    int dialogsOnTheTitle = 0;
    bool playedOn = false;
    for (const nlohmann::json& event : journal(path)) {
        if (event["event"] == "scene") scene = event["name"];
        // The scene is the last one entered before this event, so an ad shown during a stage adds
        // nothing here.
        if (event["event"] == "dialogAd") dialogsOnTheTitle += scene == "TitleScene";
        if (event["event"] == "result") playedOn = true;
    }
    EXPECT_EQ(dialogsOnTheTitle, 1) << "due once: its frequency is 30 minutes";
    EXPECT_TRUE(playedOn) << "the dialog is declined and play goes on";
}

TEST(NetworkRun, AHangingAdServerDoesNotHoldUpAFrame) {
    Scenario slow;
    slow.adCredentials = "wiguser:pass12";
    // Longer than the 12 seconds the game is asked to run, and the client's own limit of 300
    // seconds is longer still, so neither an answer nor a timeout should end the request first.
    slow.slowDelay = std::chrono::seconds(120);
    slow.fault(Endpoint::Login) = Fault::Slow;
    ReferenceServer server(slow);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;

    // Index 0 is the run with no ad server named, index 1 the run whose login hangs.
    std::optional<double> results[2];
    for (int hanging = 0; hanging < 2; ++hanging) {
        TempDirectory dir;
        const std::string config = dir.path() + "config.json";
        // The temporary stream closes at the end of this statement, so the whole config is on disk
        // before the game starts.
        std::ofstream(config) << nlohmann::json{{"adServerHost", hanging ? server.url(Endpoint::Login) : ""},
                                                {"adServerCredentials", "wiguser:pass12"},
                                                {"httpTotalTimeoutSeconds", 300}}
                                     .dump();
        const std::string path = dir.path() + "journal.jsonl";
        const GameRun run = runGame(dir, "--headless --stage 1 --autoplay --seconds 12 --journal " + path,
                                    "WIG_CONFIG=" + config);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        results[hanging] = resultTime(path);
        if (hanging) {
            EXPECT_EQ(linesStartingWith(run.stderrText, "VELTA login success!"), 0);
            EXPECT_EQ(linesStartingWith(run.stderrText, "HttpClient: 1 request(s) cancelled"), 1);
        }
    }
    // Only the second run was given the server's address. This one request shows that it really
    // reached the hanging endpoint, without which equal times would prove nothing.
    EXPECT_EQ(server.received(Endpoint::Login).size(), 1u);
    // Two runs without a result would compare equal below, so the first must have one.
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0], results[1]);
}
