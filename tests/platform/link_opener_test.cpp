#include "desktop/LinkOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "tests/support/browser_catcher.h"

namespace {

class LinkOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        previousPath = std::getenv("PATH");
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        setenv("PATH", previousPath.c_str(), 1);
        engine::setLogToStderr(true);
    }

    std::string previousPath;
};

}  // namespace

TEST_F(LinkOpenerTest, TheDesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    const BrowserCatcher desktopOpener("xdg-open");
    setenv("PATH", (desktopOpener.folder() + ":" + previousPath).c_str(), 1);
    LinkOpener opener({}, false);
    // A shell would act on the quote, the semicolon and the $(...); the link must arrive whole and
    // no file pwned may appear.
    const std::string url = "https://example.com/wig?a=1&b='x y';$(touch pwned)";
    ASSERT_TRUE(opener.openURL(url));
    EXPECT_EQ(desktopOpener.received(), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(LinkOpenerTest, AConfiguredBrowserCommandGetsItsArgumentsAndTheLinkLast) {
    const BrowserCatcher browser;
    // The command is used even though the second argument says headless.
    LinkOpener opener({browser.program(), "--new-tab"}, true);
    ASSERT_TRUE(opener.openURL("https://example.com/"));
    EXPECT_EQ(browser.received(), "2|https://example.com/");
}

TEST_F(LinkOpenerTest, OpensNothingHeadlessWithoutACommandOrWhenTheProgramIsMissing) {
    const BrowserCatcher desktopOpener("xdg-open");
    setenv("PATH", (desktopOpener.folder() + ":" + previousPath).c_str(), 1);
    EXPECT_FALSE(LinkOpener({}, true).openURL("https://example.com/"));
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(LinkOpener({}, false).openURL("https://example.com/"));
    EXPECT_FALSE(LinkOpener({desktopOpener.folder() + "missing"}, false).openURL("https://example.com/"));
}
