#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/app/launch_options.h"
#include "engine/app/render_view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {
// Counts the steps its scene lives through.
class CountingApplication : public Application {
public:
    explicit CountingApplication(bool launches) : Application("counting"), launches_(launches) {}

    bool applicationDidFinishLaunching() override {
        if (!launches_) return false;
        auto view = RenderView::createWithRect(getName(), Rect(0, 0, 640, 960), 1.0f);
        Director::getInstance()->setRenderView(std::move(view));
        Scene* scene = Scene::create();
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

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = LaunchOptions::current(); }
    void TearDown() override { LaunchOptions::current() = saved_; }

private:
    LaunchOptions saved_;
};
}  // namespace

TEST_F(ApplicationTest, HeadlessRunLastsExactlyTheGameTimeAndWritesTheScreenshot) {
    TempDirectory dir;
    LaunchOptions& options = LaunchOptions::current();
    options.headless = true;
    options.seconds = 0.5;
    options.screen = Size(90, 160);
    options.screenshot = dir.path() + "last.png";
    CountingApplication application(true);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.steps, 30);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << "the run cleans up";
}

TEST_F(ApplicationTest, FailedLaunchOrUnwritableScreenshotFails) {
    TempDirectory dir;
    LaunchOptions& options = LaunchOptions::current();
    options.headless = true;
    options.seconds = 0.1;
    {
        CountingApplication application(false);
        EXPECT_EQ(application.run(), 1);
    }
    options.screenshot = dir.path() + "no/such/dir/last.png";
    CountingApplication application(true);
    EXPECT_EQ(application.run(), 1);
}
