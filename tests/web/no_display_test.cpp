// With no display at all the browser engine cannot start: one line says so, and the web views
// made afterwards stay empty as they do without a browser engine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/web/web_view.h"
#include "engine/web/webkit/webkit_pages.h"

TEST(WebKitPagesWithoutDisplay, InstallNothingAndSaySo) {
    // Cases of one run share the process; another case may have installed the pages already.
    if (engine::getWebPageMaker()) GTEST_SKIP() << "pages already installed in this process";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    engine::clearLogLines();
    EXPECT_FALSE(engine::installWebKitPages());
    EXPECT_EQ(engine::logLines(), std::vector<std::string>{"WebView: no display for web pages; web views stay empty"});
    engine::WebView* view = engine::WebView::create();
    EXPECT_FALSE(view->hasPage());
}
