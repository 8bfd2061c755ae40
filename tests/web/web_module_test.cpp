// The browser engine's module of this build, loaded where the display the environment names
// cannot be opened: one line says so, no pages are opened, and the views made afterwards stay
// empty as they do without a browser engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/web/web_module.h"
#include "engine/web/web_view.h"
#include "tests/support/alone_in_a_new_process.h"

TEST(WebModuleWithoutDisplay, OpensNoPagesAndSaysSo) {
    // GTK once started stays started: after a case that opened the module this one runs alone.
    if (isMapped(WIG_WEB_MODULE)) {
        EXPECT_TRUE(passesAloneInANewProcess());
        return;
    }
    // Named, so the module is opened, but no display can have this name; X alone is asked.
    setenv("DISPLAY", ":no-such-display", 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("GDK_BACKEND", "x11", 1);
    engine::clearLogLines();
    engine::WebModulePages pages;
    EXPECT_FALSE(engine::openWebModule(WIG_WEB_MODULE, pages));
    EXPECT_FALSE(pages.makePage);
    EXPECT_EQ(engine::logLines(), std::vector<std::string>{"WebView: no display for web pages; web views stay empty"});
}
