/*
 * Checks how a desktop device opens web links and where it looks for the player's data folder. The
 * tests that open a link put a BrowserCatcher where the browser would be, either first on PATH
 * under the name xdg-open or as the configured command, then call openURL and read back what the
 * catcher noted. PATH and the log setting belong to the whole process, so the fixture puts them
 * back after each test.
 */
#include "desktop/DesktopDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "tests/support/browser_catcher.h"

namespace {

class DesktopDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        previousPath = std::getenv("PATH");
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        setenv("PATH", previousPath.c_str(), 1);
        engine::setLogToStderr(true);
    }

    // Kept as a string of its own, because the pointer getenv returns may no longer be valid once
    // setenv has replaced the variable.
    std::string previousPath;
};

}  // namespace

TEST_F(DesktopDeviceTest, TheDesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    const BrowserCatcher desktopOpener("xdg-open");
    setenv("PATH", (desktopOpener.folder() + ":" + previousPath).c_str(), 1);
    DesktopDevice opener({}, false);
    // A shell would split this at the ampersand and semicolon, strip the quotes and run the touch.
    // Passed on as one argument it arrives unchanged, and no file named pwned appears.
    const std::string url = "https://example.com/wig?a=1&b='x y';$(touch pwned)";
    ASSERT_TRUE(opener.openURL(url));
    EXPECT_EQ(desktopOpener.received(), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopDeviceTest, AConfiguredBrowserCommandGetsItsArgumentsAndTheLinkLast) {
    const BrowserCatcher browser;
    // The second argument says headless, yet a configured command still opens the link. The
    // catcher notes the argument count and the last argument, here 2 and the link.
    DesktopDevice opener({browser.program(), "--new-tab"}, true);
    ASSERT_TRUE(opener.openURL("https://example.com/"));
    EXPECT_EQ(browser.received(), "2|https://example.com/");
}

// A browser's chatter on its terminal would land among the game's own lines.
TEST_F(DesktopDeviceTest, TheBrowserStartsWithoutTheGamesTerminal) {
    const BrowserCatcher browser;
    DesktopDevice opener({browser.program()}, true);
    ASSERT_TRUE(opener.openURL("https://example.com/"));
    ASSERT_EQ(browser.received(), "1|https://example.com/");
    EXPECT_EQ(browser.streams(), "/dev/null\n/dev/null\n/dev/null\n");
}

// What the game's libraries set in its environment once it runs (the web pages' module turns the
// accessibility bus off) is not the browser's to inherit.
TEST_F(DesktopDeviceTest, TheBrowserGetsTheEnvironmentTheGameStartedWith) {
    const BrowserCatcher browser;
    setenv("WIG_TEST_SET_BEFORE", "kept", 1);
    DesktopDevice opener({browser.program()}, true);
    // Changed only after the device was built, so a value of "kept" in the browser shows that the
    // environment was taken at construction.
    setenv("WIG_TEST_SET_BEFORE", "changed", 1);
    setenv("WIG_TEST_SET_AFTER", "1", 1);
    ASSERT_TRUE(opener.openURL("https://example.com/"));
    ASSERT_EQ(browser.received(), "1|https://example.com/");
    // The leading newline lets the search for a newline plus the name match the first variable
    // too.
    const std::string environment = "\n" + browser.environment();
    unsetenv("WIG_TEST_SET_BEFORE");
    unsetenv("WIG_TEST_SET_AFTER");
    EXPECT_NE(environment.find("\nWIG_TEST_SET_BEFORE=kept\n"), std::string::npos) << environment;
    EXPECT_EQ(environment.find("WIG_TEST_SET_AFTER"), std::string::npos) << environment;
}

TEST_F(DesktopDeviceTest, OpensNothingHeadlessWithoutACommandOrWhenTheProgramIsMissing) {
    const BrowserCatcher desktopOpener("xdg-open");
    setenv("PATH", (desktopOpener.folder() + ":" + previousPath).c_str(), 1);
    // Headless without a command opens nothing, although an xdg-open is on PATH at this point.
    EXPECT_FALSE(DesktopDevice({}, true).openURL("https://example.com/"));
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(DesktopDevice({}, false).openURL("https://example.com/"));
    EXPECT_FALSE(DesktopDevice({desktopOpener.folder() + "missing"}, false).openURL("https://example.com/"));
}

TEST_F(DesktopDeviceTest, ApplicationDataLivesInTheXdgDataDirectory) {
    const char* previousDataHome = std::getenv("XDG_DATA_HOME");
    const std::string keptDataHome = previousDataHome ? previousDataHome : "";
    const std::string keptHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Built before the variables change, so the answers below show that the folder is worked out
    // at each call.
    DesktopDevice device;
    setenv("XDG_DATA_HOME", "/data/home", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(device.userDataDirectory(), "/data/home/");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(device.userDataDirectory(), "/home/player/.local/share/") << "a relative folder is ignored";
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(device.userDataDirectory(), "/home/player/.local/share/");
    unsetenv("HOME");
    EXPECT_EQ(device.userDataDirectory(), "");
    if (previousDataHome) setenv("XDG_DATA_HOME", keptDataHome.c_str(), 1);
    setenv("HOME", keptHome.c_str(), 1);
}
