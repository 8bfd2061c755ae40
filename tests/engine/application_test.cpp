/*
 * Runs a small application headless from launch to exit and checks its exit code, the number of
 * steps it lived through and the screenshot it leaves. The application builds its own view and
 * scene at launch, and the scene's scheduled callback counts the steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/app/render_view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {
// Counts the steps its scene lives through.
class CountingApplication : public Application {
public:
    CountingApplication(bool launches, const RunOptions& run) : Application("counting", run), launches_(launches) {}

    bool applicationDidFinishLaunching() override {
        // Refusing to launch, before any view or scene exists, makes run() return 1.
        if (!launches_) return false;
        auto view = RenderView::createWithRect(getName(), Rect(0, 0, 640, 960), 1.0f, getRunOptions());
        Director::getInstance()->setRenderView(std::move(view));
        Scene* scene = Scene::create();
        // Interval 0 calls back on every step, so 0.5 s at 60 steps a second counts 30. The
        // callback holds this, so the scene must not step after the application is gone.
        scene->schedule([this](float) { ++steps; }, 0, "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int steps = 0;

private:
    bool launches_;
};
}  // namespace

TEST(Application, HeadlessRunLastsExactlyTheGameTimeAndWritesTheScreenshot) {
    TempDirectory dir;
    const RunOptions options{.headless = true, .seconds = 0.5, .screenshot = dir.path() + "last.png",
                             .screen = Size(90, 160)};
    CountingApplication application(true, options);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.steps, 30);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << "the run cleans up";
}

TEST(Application, FailedLaunchOrUnwritableScreenshotFails) {
    TempDirectory dir;
    RunOptions options;
    options.headless = true;
    options.seconds = 0.1;
    {
        CountingApplication application(false, options);
        EXPECT_EQ(application.run(), 1);
    }
    // The parent folders do not exist. This launch succeeds, so the 1 comes from the screenshot.
    options.screenshot = dir.path() + "no/such/dir/last.png";
    CountingApplication application(true, options);
    EXPECT_EQ(application.run(), 1);
}
