/*
 * Checks how Configuration picks its file and what it does with bad content. Configuration::load()
 * is tested through the WIG_CONFIG variable, a config.json in the writable directory and the
 * example in the resource directory, in that order of precedence, and the result is read back
 * through get(). Configuration::fromFile() is tested directly on small files. The fixture clears
 * the variable and the log before a test, because an inherited override or an old line would
 * change the outcome.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "GameEngine/Configuration.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "tests/support/temp_directory.h"

namespace {

class ConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("WIG_CONFIG");
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
        engine::clearLogLines();
    }
    void TearDown() override { unsetenv("WIG_CONFIG"); }

    // Returns the full path for use in WIG_CONFIG or fromFile(). The name is appended without a
    // separator, so the directory path has to end in one. The temporary stream closes at the end
    // of its statement, so the text is on disk before the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.path() + name) << text;
        return dir_.path() + name;
    }

    TempDirectory dir_;
};

bool anyLogLineContains(const std::string& text) {
    for (const std::string& line : engine::logLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST_F(ConfigurationTest, ExampleHoldsValuesOfTheRightForms) {
    Configuration::load();
    const Configuration& c = Configuration::get();
    const std::pair<const std::string*, const char*> forms[] = {
        {&c.leaderboardId, "[A-Za-z0-9_-]{18}"},     {&c.playhavenToken, "[0-9a-f]{32}"},
        {&c.playhavenSecret, "[0-9a-f]{32}"},        {&c.nendApiKey, "[0-9a-f]{40}"},
        {&c.nendSpotId, "[0-9]{6}"},                 {&c.adfurikunAppId, "[0-9a-f]{24}"},
        {&c.aidMediaCode, "[0-9a-f]{32}"},           {&c.adstirMediaId, "MEDIA-[0-9a-f]+"},
        {&c.adServerHost, "http://127\\.0\\.0\\.1:8765"}, {&c.adServerCredentials, "[^:]+:.+"},
        {&c.timeServerHost, "http://127\\.0\\.0\\.1:8765"}, {&c.timeServerCredentials, "[^:]+:.+"},
        {&c.gamePageUrl, "https?://[^/]+/.*"},
    };
    for (const auto& [value, form] : forms) {
        EXPECT_TRUE(std::regex_match(*value, std::regex(form))) << *value << " is not " << form;
    }
    // The pattern above accepts credentials of any length, so the exact sizes are pinned here.
    EXPECT_EQ(c.adServerCredentials.size(), 14u);
    EXPECT_EQ(c.timeServerCredentials.size(), 28u);
    EXPECT_TRUE(engine::logLines().empty());
}

TEST_F(ConfigurationTest, UserFileInTheWritableDirectoryWinsOverTheExample) {
    write("config.json", R"({"leaderboardId": "from-the-user-file"})");
    Configuration::load();
    EXPECT_EQ(Configuration::get().leaderboardId, "from-the-user-file");
    // The user file replaces the example as a whole: a member it leaves out is empty and isn't
    // filled in from the example.
    EXPECT_EQ(Configuration::get().nendApiKey, "");
}

TEST_F(ConfigurationTest, EnvironmentOverrideWinsOverTheUserFile) {
    write("config.json", R"({"leaderboardId": "from-the-user-file"})");
    setenv("WIG_CONFIG", write("other.json", R"({"leaderboardId": "from-the-override"})").c_str(), 1);
    Configuration::load();
    EXPECT_EQ(Configuration::get().leaderboardId, "from-the-override");
}

TEST_F(ConfigurationTest, BrokenOrMissingFileGivesEmptyValuesAndOneLineWithoutSecrets) {
    // The object is never closed, so parsing fails only after the secret has been read. That makes
    // it a real test of whether the error message quotes the input.
    const std::string broken = write("broken.json", R"({"playhavenSecret": "0123456789abcdef0123456789abcdef",)");
    // Three ways to fail: text that doesn't parse, a path with no file, and valid JSON that is a
    // list where an object is needed.
    const std::string cases[] = {broken, dir_.path() + "absent.json", write("list.json", "[1, 2]")};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Cleared on each pass so that the count of one covers this load alone.
        engine::clearLogLines();
        setenv("WIG_CONFIG", path.c_str(), 1);
        Configuration::load();
        EXPECT_EQ(Configuration::get().playhavenSecret, "");
        EXPECT_EQ(Configuration::get().adServerHost, "");
        ASSERT_EQ(engine::logLines().size(), 1u);
        EXPECT_TRUE(anyLogLineContains(path));
        // Half of the secret is enough for a match, so a shortened quotation would be caught too.
        EXPECT_FALSE(anyLogLineContains("0123456789abcdef"));
    }
}

TEST_F(ConfigurationTest, NonTextMembersCountAsMissing) {
    const std::string path = write("typed.json", R"({"nendSpotId": 482913, "aidMediaCode": "secretvalue123"})");
    const Configuration c = Configuration::fromFile(path);
    EXPECT_EQ(c.nendSpotId, "");
    EXPECT_EQ(c.aidMediaCode, "secretvalue123");
    EXPECT_TRUE(anyLogLineContains("nendSpotId"));
    EXPECT_FALSE(anyLogLineContains("secretvalue123"));
}

TEST_F(ConfigurationTest, HttpLimitsAreOptionalAndAWrongValueKeepsTheDefault) {
    const engine::HttpClient::Limits defaults;
    const Configuration absent = Configuration::fromFile(write("plain.json", "{}"));
    EXPECT_EQ(absent.httpLimits.totalTimeout, defaults.totalTimeout);
    EXPECT_EQ(absent.httpLimits.maxResponseBytes, defaults.maxResponseBytes);

    const Configuration given = Configuration::fromFile(write(
        "limits.json",
        R"({"httpConnectTimeoutSeconds": 1.5, "httpTotalTimeoutSeconds": "9", "httpMaxResponseBytes": 1000})"));
    // 1.5 seconds becomes 1500 milliseconds, so fractions survive. The quoted "9" is text, which
    // leaves the total timeout at its default without spoiling its neighbours.
    EXPECT_EQ(given.httpLimits.connectTimeout, std::chrono::milliseconds(1500));
    EXPECT_EQ(given.httpLimits.totalTimeout, defaults.totalTimeout);
    EXPECT_EQ(given.httpLimits.maxResponseBytes, 1000u);
    // The name stands directly between "for" and the semicolon, so this line blames neither of the
    // two valid limits.
    EXPECT_TRUE(anyLogLineContains("positive numbers for httpTotalTimeoutSeconds;"));
}

TEST_F(ConfigurationTest, ARepeatedNameKeepsItsFirstValue) {
    const std::string path =
        write("repeated.json", R"({"nendSpotId": "111111", "adServerHost": "http://127.0.0.1:1", "nendSpotId": "222222"})");
    const Configuration c = Configuration::fromFile(path);
    EXPECT_EQ(c.nendSpotId, "111111");
    EXPECT_EQ(c.adServerHost, "http://127.0.0.1:1");
}
