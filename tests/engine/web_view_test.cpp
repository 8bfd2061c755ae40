// A web view without a browser engine (no display, or a program that installs none): it says
// once that its page failed, draws nothing, and everything else goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/web/web_view.h"
#include "tests/support/captured_frame.h"
#include "tests/support/temp_directory.h"

namespace {

TEST(WebViewWithoutBrowserEngine, ReportsOneFailureAndDrawsNothing) {
    engine::HeadlessHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    engine::WebView* view = engine::WebView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->hasPage());
    std::vector<std::string> failed;
    view->setOnDidFailLoading([&](engine::WebView*, const std::string& url) { failed.push_back(url); });
    view->setContentSize({640, 960});
    scene->addChild(view);

    view->loadURL("http://127.0.0.1:1/ad/page");
    view->reload();
    view->loadURL("http://127.0.0.1:1/ad/other");
    EXPECT_EQ(failed, std::vector<std::string>{"http://127.0.0.1:1/ad/page"});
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
    EXPECT_EQ(frame.at(540, 960), 0xff000000u);
}

}  // namespace
