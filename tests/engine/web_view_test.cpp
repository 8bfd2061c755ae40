// A web view without a browser engine (no display, no module, a module that cannot load, or a
// program that names none): it says once that its page failed, draws nothing, and everything
// else goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/web/web_module.h"
#include "engine/web/web_view.h"
#include "tests/support/c_library_file.h"
#include "tests/support/captured_frame.h"
#include "tests/support/logged.h"
#include "tests/support/temp_directory.h"

namespace {

// The environment's display, as a test wants it for its length (nullptr: none at all). No
// display named here is ever reached: the module that would use it cannot load.
class DisplayVariables {
public:
    // Saves the two variables, then clears WAYLAND_DISPLAY in every case, so that DISPLAY alone
    // decides whether the test sees a display.
    explicit DisplayVariables(const char* display) {
        // The values are copied into strings because a pointer from getenv may not survive the
        // setenv and unsetenv calls below. A variable that is not set gets no entry.
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) before_.emplace_back(name, value);
        unsetenv("WAYLAND_DISPLAY");
        if (display) {
            setenv("DISPLAY", display, 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    ~DisplayVariables() {
        // Both are cleared first: one that was unset before the test has no entry in before_, and
        // would otherwise keep the test's value.
        for (const char* name : kNames) unsetenv(name);
        for (const auto& [name, value] : before_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<std::string, std::string>> before_;
};

TEST(WebModuleThatCannotLoad, SaysWhyInOneLineAndOpensNoPages) {
    TempDirectory dir;
    const std::string notALibrary = dir.path() + "webkit_pages.so";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before anything tries to load it.
    std::ofstream(notALibrary) << "not a shared library\n";
    const std::string library = cLibraryFile();
    ASSERT_FALSE(library.empty());
    struct Case {
        std::string path;
        std::string lineStart;
        std::string lineEnd;
    };
    // The three ways to fail: no file, a file that is not a library, and a real library without
    // the entry point. In the first two the text between start and end is the loader's own and is
    // not compared; the third line is known in full, so its end is empty and matches trivially.
    const std::vector<Case> cases = {
        {dir.path() + "missing.so", "WebView: cannot load the browser engine: " + dir.path() + "missing.so: ",
         "; web views stay empty"},
        {notALibrary, "WebView: cannot load the browser engine: " + notALibrary + ": ", "; web views stay empty"},
        {library, "WebView: cannot load the browser engine: " + library + " has no openWebPages; web views stay empty",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::clearLogLines();
        engine::WebModulePages pages;
        EXPECT_FALSE(engine::openWebModule(c.path, pages));
        EXPECT_FALSE(pages.makePage);
        // An ASSERT, because the next line indexes the log and must not run on an empty one.
        ASSERT_EQ(engine::logLines().size(), 1u);
        const std::string& line = engine::logLines()[0];
        // rfind from position 0 can match only at the start, which makes this a "starts with"
        // check.
        EXPECT_EQ(line.rfind(c.lineStart, 0), 0u) << line;
        EXPECT_TRUE(line.ends_with(c.lineEnd)) << line;
    }
}

TEST(WebModuleThatCannotLoad, LeavesEveryViewOneThatCannotLoad) {
    engine::HeadlessHarness harness;
    // Past the first frame, loads start when asked.
    harness.step();
    TempDirectory dir;
    const std::string missing = dir.path() + "webkit_pages.so";
    struct Case {
        const char* display;
        std::string line;
    };
    // Without a display the module is not even opened: the line says so, not that it is missing.
    const std::vector<Case> cases = {
        {":0", "WebView: cannot load the browser engine: " + missing},
        {nullptr, "WebView: no display for web pages; web views stay empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Made anew for each case, so the real display is back before the next case saves it.
        DisplayVariables display(c.display);
        engine::setWebModulePath(missing);
        engine::clearLogLines();
        engine::WebView* first = engine::WebView::create();
        engine::WebView* second = engine::WebView::create();
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(engine::logLines().empty()) << "a view is made without its page";
        int failures = 0;
        for (engine::WebView* view : {first, second}) {
            // The count is read right after the loop with no frame stepped between, so each view
            // must report its failure before loadURL returns.
            view->setOnDidFailLoading([&](engine::WebView*, const std::string&) { ++failures; });
            view->loadURL("http://127.0.0.1:1/ad/page");
            EXPECT_FALSE(view->hasPage());
        }
        // Replaced before the checks, since a failing ASSERT below leaves the test at once and
        // would carry the missing path into later tests.
        engine::setWebModulePath("");
        EXPECT_EQ(failures, 2);
        // Tried once, for the first view's load.
        ASSERT_EQ(engine::logLines().size(), 3u);
        EXPECT_EQ(engine::logLines()[0].rfind(c.line, 0), 0u) << engine::logLines()[0];
        EXPECT_EQ(engine::logLines()[1], "WebView: no browser engine; http://127.0.0.1:1/ad/page stays empty");
        EXPECT_EQ(engine::logLines()[2], engine::logLines()[1]);
    }
}

TEST(WebModuleThatCannotLoad, IsTriedForALoadBeforeTheFirstFrameOnlyOnceThatFrameIsShown) {
    // Unlike the test above, no frame is stepped before the load, so the request has to wait.
    engine::HeadlessHarness harness;
    TempDirectory dir;
    const std::string missing = dir.path() + "webkit_pages.so";
    DisplayVariables display(":0");
    engine::setWebModulePath(missing);
    engine::clearLogLines();
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    engine::WebView* view = engine::WebView::create();
    scene->addChild(view);
    std::vector<std::string> failed;
    view->setOnDidFailLoading([&](engine::WebView*, const std::string& url) { failed.push_back(url); });
    view->loadURL("http://127.0.0.1:1/ad/page");
    // A reload while the first load is still waiting must not add a second failure: one entry is
    // expected at the end.
    view->reload();
    EXPECT_TRUE(failed.empty());
    harness.step();
    EXPECT_TRUE(failed.empty()) << "the first frame does not wait for the browser engine";
    EXPECT_TRUE(engine::logLines().empty());
    // The first step shows the frame and the second tries the module, which is when the failure
    // and its log line appear.
    harness.step();
    engine::setWebModulePath("");
    EXPECT_EQ(failed, std::vector<std::string>{"http://127.0.0.1:1/ad/page"});
    ASSERT_FALSE(engine::logLines().empty());
    EXPECT_EQ(engine::logLines()[0].rfind("WebView: cannot load the browser engine: " + missing, 0), 0u)
        << engine::logLines()[0];
}

TEST(WebViewWithoutBrowserEngine, ReportsOneFailureAndDrawsNothing) {
    engine::HeadlessHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    engine::WebView* view = engine::WebView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->hasPage());
    std::vector<std::string> failed;
    view->setOnDidFailLoading([&](engine::WebView*, const std::string& url) { failed.push_back(url); });
    // Without an area the view could neither catch the tap nor cover the pixel sampled below.
    view->setContentSize({640, 960});
    scene->addChild(view);

    view->loadURL("http://127.0.0.1:1/ad/page");
    view->reload();
    view->loadURL("http://127.0.0.1:1/ad/other");
    // Three requests, one report, carrying the first address. No module path is set here, and the
    // failure comes without waiting for a frame.
    EXPECT_EQ(failed, std::vector<std::string>{"http://127.0.0.1:1/ad/page"});
    // Each starts at the opposite of what is expected, so a callback that never runs fails both
    // checks.
    bool answered = false, ran = true;
    view->evaluateJS("1", [&](bool ok, const std::string&) {
        answered = true;
        ran = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ran);

    // Touches pass through to what lies under it.
    harness.tap({320, 480});
    TempDirectory dir;
    CapturedFrame frame(harness, dir.path() + "frame.png");
    ASSERT_TRUE(frame);
    // Opaque black, as nothing has been painted over the empty scene.
    EXPECT_EQ(frame.at(540, 960), 0xff000000u);
}

}  // namespace
