/*
 * Exercises the desktop platform as the game sees it: device facts, settings read from a JSON
 * file, and the dialog that advertises another game. The settings tests write a configuration into
 * a temporary folder, read it and compare both the values and the log lines. The dialog tests
 * install a platform over a running scene, ask for dialogs through the shared CommonFunction
 * instance, tap their buttons through the harness and look at the link the browser received. That
 * instance, the device services and the log are shared by the process, so the fixture clears or
 * resets them around each test.
 */
#include "desktop/DesktopPlatform.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <memory>

#include "GameEngine/BackButtons.h"
#include "desktop/DialogOverlay.h"
#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch_listener.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/ui/button.h"
#include "tests/support/browser_catcher.h"
#include "tests/support/temp_directory.h"

namespace {

class DesktopPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // Some tests compare the whole list of log lines, so what an earlier test logged has to go
        // first.
        engine::clearLogLines();
        engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
    }
    void TearDown() override {
        // A platform held by a derived fixture is a member and is destroyed only after this runs,
        // so the shared pointers are cleared while it still exists.
        CommonFunction::setInstance(nullptr);
        engine::Device::setServices(nullptr);
        engine::setLogToStderr(true);
    }

    // Each call overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::string writeConfiguration(const std::string& text) {
        const std::string path = folder.path() + "config.json";
        std::ofstream(path) << text;
        return path;
    }

    TempDirectory folder;
};

// The same system call gives the expected values, so the test holds on whatever machine runs it.
utsname machine() {
    utsname system{};
    uname(&system);
    return system;
}

}  // namespace

TEST_F(DesktopPlatformTest, AnswersTheDeviceFactsFromItsSettingsAndTheMachine) {
    DesktopSettings settings;
    settings.tablet = true;
    settings.installedApps = {"wigshop://", "otherapp://"};
    DesktopPlatform platform(settings);
    const utsname system = machine();

    EXPECT_EQ(platform.getPackageName(), "com.tarvolin.catchthewig");
    EXPECT_EQ(platform.getPackageVersion(), "1.0");
    EXPECT_EQ(platform.getOSVersion(), std::string(system.sysname) + " " + system.release);
    EXPECT_EQ(platform.getModelName(), std::string("desktop ") + system.machine);
    EXPECT_TRUE(platform.isTablet());
    EXPECT_TRUE(platform.isAppInstalled("otherapp://"));
    // The installed entry has to match in full, so the scheme without its "://" is not found, nor
    // is an empty text.
    EXPECT_FALSE(platform.isAppInstalled("otherapp"));
    EXPECT_FALSE(platform.isAppInstalled(""));
    // The time is taken before and after the call, and the answer must lie between the two. An
    // exact comparison would fail whenever the second changed in the middle.
    const auto before = static_cast<int32_t>(std::time(nullptr));
    const int32_t now = platform.getCurrentTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<int32_t>(std::time(nullptr)));
    EXPECT_FALSE(DesktopPlatform(DesktopSettings{}).isTablet());
}

TEST_F(DesktopPlatformTest, SettingsComeFromTheDesktopMemberOfTheConfigurationFile) {
    DesktopSettings settings;
    // Repeated members are deliberate: the first one wins, both for packageName inside the section
    // and for the desktop section itself. The unrelated leaderboardId is passed over without a log
    // line.
    settings.readFile(writeConfiguration(R"({"leaderboardId": "x", "desktop": {
        "packageName": "a.b", "packageVersion": "2.3", "modelName": "test bench",
        "browserCommand": ["/usr/bin/browser", "--private"], "installedApps": ["shop://"],
        "packageName": "repeated.later"}, "desktop": {"packageName": "a later section"}})"));
    EXPECT_EQ(settings.packageName, "a.b");
    EXPECT_EQ(settings.packageVersion, "2.3");
    EXPECT_EQ(settings.modelName, "test bench");
    EXPECT_EQ(settings.browserCommand, (std::vector<std::string>{"/usr/bin/browser", "--private"}));
    EXPECT_EQ(settings.installedApps, std::vector<std::string>{"shop://"});
    EXPECT_TRUE(engine::logLines().empty());
}

// The browser backend is the desktop one reading its own member: each reads only its own.
TEST_F(DesktopPlatformTest, AnotherBackendReadsItsOwnMember) {
    const std::string file = writeConfiguration(R"({"desktop": {"ads": true}, "web": {"ads": false, "modelName": "browser"}})");
    DesktopSettings web;
    web.readFile(file, "web");
    EXPECT_FALSE(web.ads.enabled);
    EXPECT_EQ(web.modelName, "browser");
    DesktopSettings desktop;
    // Set to false first, so that a true afterwards can only have come from the file.
    desktop.ads.enabled = false;
    desktop.readFile(file);
    EXPECT_TRUE(desktop.ads.enabled);
    EXPECT_TRUE(desktop.modelName.empty());
}

TEST_F(DesktopPlatformTest, AMemberOfTheWrongTypeKeepsItsDefaultWithOneLine) {
    // In the second case one number among the texts rejects the whole list, so even the valid "a"
    // is not kept.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"desktop": {"packageName": 7}})", "DesktopSettings: packageName is not a text"},
        {R"({"desktop": {"installedApps": ["a", 1]}})", "DesktopSettings: installedApps is not a list of texts"},
        {R"({"desktop": {"browserCommand": "firefox"}})", "DesktopSettings: browserCommand is not a list of texts"},
    };
    for (const auto& [text, line] : cases) {
        // The log gathers lines across rounds. Emptied here, it must hold exactly this round's
        // single line.
        engine::clearLogLines();
        DesktopSettings settings;
        settings.readFile(writeConfiguration(text));
        EXPECT_EQ(settings.packageName, "com.tarvolin.catchthewig") << text;
        EXPECT_TRUE(settings.installedApps.empty()) << text;
        EXPECT_TRUE(settings.browserCommand.empty()) << text;
        EXPECT_EQ(engine::logLines(), std::vector<std::string>{line}) << text;
    }
    DesktopSettings untouched;
    // Neither a file that does not parse nor one that does not exist may change the settings or
    // throw.
    untouched.readFile(writeConfiguration("not json"));
    untouched.readFile(folder.path() + "absent.json");
    EXPECT_EQ(untouched.packageName, "com.tarvolin.catchthewig");
}

namespace {

// The dialog over a running scene whose own touches are counted.
class DialogAdsTest : public DesktopPlatformTest {
protected:
    // Runs the base set-up first, then installs a headless platform. The configured browser
    // command is what lets links open without a desktop.
    void SetUp() override {
        DesktopPlatformTest::SetUp();
        settings.headless = true;
        settings.browserCommand = {browser.program()};
        platform = std::make_unique<DesktopPlatform>(settings);
        platform->install();
        engine::Scene* scene = engine::Scene::create();
        harness.runScene(scene);
        engine::TouchListener* below = engine::TouchListener::create();
        // The comma operator counts the touch and then returns true, which claims it. The listener
        // is tied to the scene itself, so it lies beneath a dialog added as the scene's child.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++touchesBelow, true; };
        harness.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
    }

    // Looks only at the direct children of the running scene and gives null when no dialog is up,
    // which is how the tests see that one has closed.
    DialogOverlay* dialog() const {
        for (engine::Node* child : harness.director().getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<DialogOverlay*>(child)) return found;
        }
        return nullptr;
    }
    // Taps the middle of the node. The point is computed in the node's own coordinates and
    // converted, because the harness taps in world coordinates.
    void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    engine::HeadlessHarness harness{{.render = false}};
    BrowserCatcher browser;
    DesktopSettings settings;
    std::unique_ptr<DesktopPlatform> platform;
    int touchesBelow = 0;
};

}  // namespace

TEST_F(DialogAdsTest, ShowsBothTextsAndLabelsAndKeepsTouchesFromTheSceneBelow) {
    CommonFunction::getInstance()->showDialogAds("New game", "Try it", "Later", "Install", "https://example.com/app");
    DialogOverlay* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), DialogOverlay::Z_ORDER);
    std::vector<std::string> texts;
    // Held in a std::function so that the lambda can call itself by name. A node's own text comes
    // before those of its children, which fixes the order compared below.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) collect(child);
    };
    collect(shown);
    EXPECT_EQ(texts, (std::vector<std::string>{"New game", "Try it"}));
    // The button titles are not among the labels collected above, so they are asked for
    // separately.
    EXPECT_EQ(shown->getCancelButton()->getTitleText(), "Later");
    EXPECT_EQ(shown->getConfirmButton()->getTitleText(), "Install");

    // A point near the corner, away from the buttons: the dialog takes the touch, stays open and
    // lets nothing through to the counting listener.
    harness.tap({20, 20});
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(dialog(), shown);
}

TEST_F(DialogAdsTest, InstallOpensTheLinkAndCancelOpensNothingAndBothClose) {
    CommonFunction::getInstance()->showDialogAds("T", "M", "Later", "Install", "https://example.com/app?id=1");
    tap(dialog()->getConfirmButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(browser.received(), "1|https://example.com/app?id=1");

    CommonFunction::getInstance()->showDialogAds("T", "M", "Later", "Install", "https://example.com/cancelled");
    tap(dialog()->getCancelButton());
    EXPECT_EQ(dialog(), nullptr);
    // The same point that the open dialog swallowed in the test above now reaches the scene.
    harness.tap({20, 20});
    EXPECT_EQ(touchesBelow, 1) << "the scene has its touches back";

    // The way back (Escape, a gamepad's B) is the card's cancel button, or its only one.
    CommonFunction::getInstance()->showDialogAds("T", "M", "Later", "Install", "https://example.com/backed");
    EXPECT_EQ(BackButtons::onScreen(), dialog()->getCancelButton());
    tap(dialog()->getCancelButton());
    // The ranking has no cancel button, so the way back falls to its confirm button.
    CommonFunction::getInstance()->showLeaderboard("stage");
    EXPECT_EQ(BackButtons::onScreen(), dialog()->getConfirmButton()) << "the ranking's close button";
    tap(dialog()->getConfirmButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(BackButtons::onScreen(), nullptr);

    // Had cancel opened its link, the browser would have heard of it before this one.
    CommonFunction::getInstance()->showDialogAds("T", "M", "Later", "Install", "https://example.com/last");
    tap(dialog()->getConfirmButton());
    EXPECT_EQ(browser.received(), "1|https://example.com/last");
}
