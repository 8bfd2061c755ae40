// What the desktop backend keeps and opens for the game: the notification schedule file, the
// shares as web links, the local leaderboard and its overlay, and the plug-ins' answers.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/DesktopPlatform.h"
#include "desktop/DialogOverlay.h"
#include "engine/app/application.h"
#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/ui/button.h"
#include "tests/support/browser_catcher.h"
#include "tests/support/temp_directory.h"

namespace {

// 2026-12-25 11:59:30 UTC.
constexpr int64_t NOW = 1798199970;

// Runs an installed desktop platform over an empty scene, with its files in a temporary folder,
// its links going to a catcher and its clock standing still.
class DesktopServicesTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The schedule and the leaderboard are written under the writable path, so pointing it at
        // the temporary folder keeps the player's own files out of the test and lets file() read
        // the results.
        engine::FileUtils::getInstance()->setWritablePath(data.path());
        engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
        settings.headless = true;
        settings.browserCommand = {browser.program()};
        // A fixed clock makes the stored times and the printed dates exact.
        settings.clock = [] { return NOW; };
        platform = std::make_unique<DesktopPlatform>(settings);
        platform->install();
        harness.runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The harness is declared after the platform and would be destroyed before it. Resetting
        // here ends the platform while the harness and its scene still exist.
        platform.reset();
        engine::setLogToStderr(true);
    }

    // Parses without exceptions: a file that is absent or broken gives a discarded value instead
    // of a throw.
    nlohmann::json file(const char* name) const {
        std::ifstream in(data.path() + name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Searches the direct children of the running scene and returns the first overlay, or null
    // when none is shown.
    DialogOverlay* overlay() const {
        for (engine::Node* child : harness.director().getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<DialogOverlay*>(child)) return found;
        return nullptr;
    }
    // Collects the label texts depth first, a node's own before its children's, so the title of an
    // overlay comes ahead of its message.
    static std::vector<std::string> texts(engine::Node* node) {
        std::vector<std::string> found;
        if (auto* label = dynamic_cast<engine::Label*>(node)) found.push_back(label->getString());
        for (engine::Node* child : node->getChildren())
            for (const std::string& text : texts(child)) found.push_back(text);
        return found;
    }

    TempDirectory data;
    BrowserCatcher browser;
    DesktopSettings settings;
    std::unique_ptr<DesktopPlatform> platform;
    engine::HeadlessHarness harness{{.render = false}};
};

}  // namespace

TEST_F(DesktopServicesTest, TheScheduleFileKeepsOneEntryPerKeyAndTheCancelsEditIt) {
    CommonFunction& bridge = *CommonFunction::getInstance();
    // The first two calls share a key, so the second replaces the first and two entries remain out
    // of three calls.
    bridge.scheduleNotification("カツラかぶせて", "DAILY_2100", 1, 0, true, 1440);
    bridge.scheduleNotification("頭が寒い", "DAILY_2100", 61, 0, true, 1440);
    bridge.scheduleNotification("once", "OTHER", 5, 0, false, 1440);
    const nlohmann::json schedule = file(NotificationSchedule::FILE_NAME);
    ASSERT_EQ(schedule.size(), 2u) << schedule;
    EXPECT_EQ(schedule["DAILY_2100"]["message"], "頭が寒い");
    EXPECT_EQ(schedule["DAILY_2100"]["delayMinutes"], 61);
    // 61 minutes are 3660 seconds, which takes 11:59:30 to 13:00:30. The listing below leaves the
    // seconds out and shows 13:00; in the same way the 5 minutes of OTHER end at 12:04:30 and show
    // as 12:04.
    EXPECT_EQ(schedule["DAILY_2100"]["firstTime"], NOW + 61 * 60);
    EXPECT_EQ(schedule["DAILY_2100"]["repeatMinutes"], 1440);
    // The call passed 1440 minutes but no repeat, and it is stored as 0.
    EXPECT_EQ(schedule["OTHER"]["repeatMinutes"], 0);
    EXPECT_EQ(bridge.getScheduledNotifications(),
              "DAILY_2100 at 2026-12-25 13:00 UTC, every 1440 minutes: 頭が寒い\n"
              "OTHER at 2026-12-25 12:04 UTC, every 0 minutes: once");
    EXPECT_TRUE(bridge.isNotificationScheduled("OTHER"));

    bridge.cancelNotification("OTHER");
    EXPECT_FALSE(bridge.isNotificationScheduled("OTHER"));
    EXPECT_TRUE(bridge.isNotificationScheduled("DAILY_2100"));
    bridge.cancelAllNotifications();
    // Cancelling everything leaves an empty JSON object in the file; the file itself is not
    // removed.
    EXPECT_EQ(file(NotificationSchedule::FILE_NAME), nlohmann::json::object());
    EXPECT_EQ(bridge.getScheduledNotifications(), "");
}

TEST_F(DesktopServicesTest, ABrokenScheduleFileStartsAnEmptySchedule) {
    // An array cut off in the middle, so reading the old schedule fails before the new entry is
    // added.
    std::ofstream(data.path() + NotificationSchedule::FILE_NAME) << "[1, 2";
    CommonFunction::getInstance()->scheduleNotification("m", "DAILY_2100", 3, 0, true, 1440);
    EXPECT_EQ(file(NotificationSchedule::FILE_NAME).size(), 1u);
}

TEST_F(DesktopServicesTest, AShareOpensTheWebShareLinkWithEveryValueEncoded) {
    CommonFunction& bridge = *CommonFunction::getInstance();
    // The values hold characters with a meaning in a link (&, ?, =, %) as well as kana. Unencoded,
    // the ampersand in the title would end the text parameter early.
    bridge.setGameShareInfo("カツラ & wig", "100% done?", "https://wig.example/play?a=1&b=2", "share.png");
    EXPECT_FALSE(bridge.isGameShared());
    bridge.showGameShareTwitter();
    // Title and description are joined by a line break, %0A, into one text, while the link travels
    // in a parameter of its own. Each kana becomes three escaped UTF-8 bytes.
    EXPECT_EQ(browser.received(),
              "1|https://twitter.com/intent/tweet?text=%E3%82%AB%E3%83%84%E3%83%A9%20%26%20wig%0A100%25%20done%3F"
              "&url=https%3A%2F%2Fwig.example%2Fplay%3Fa%3D1%26b%3D2");
    EXPECT_TRUE(bridge.isGameShared());
    EXPECT_EQ(overlay(), nullptr) << "an asset of the game is no picture of the player's";
    bridge.resetGameShared();
    EXPECT_FALSE(bridge.isGameShared());

    // Mail has no parameter for a link, so it follows the description in the body after a line
    // break, and the title becomes the subject.
    bridge.showGameShareMail();
    EXPECT_EQ(browser.received(), "1|mailto:?subject=%E3%82%AB%E3%83%84%E3%83%A9%20%26%20wig"
                                  "&body=100%25%20done%3F%0Ahttps%3A%2F%2Fwig.example%2Fplay%3Fa%3D1%26b%3D2");
}

TEST_F(DesktopServicesTest, ASharedCaptureIsNamedToThePlayer) {
    // A full path to a file that exists, unlike the bare asset name in the test above. This is
    // what brings up the overlay naming the picture's place.
    const std::string capture = data.path() + "captureScene.png";
    std::ofstream(capture) << "png";
    CommonFunction::getInstance()->setGameShareInfo("t", "d", "https://wig.example/", capture.c_str());
    CommonFunction::getInstance()->showGameShareTwitter();
    browser.received();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(texts(overlay()), (std::vector<std::string>{"画像を保存しました", "シェアする画像はここにあります:\n" + capture}));
    // A notice offers no choice, so it has only the confirm button.
    EXPECT_EQ(overlay()->getCancelButton(), nullptr);
}

TEST_F(DesktopServicesTest, TheLeaderboardKeepsTheBestTotalsAndMarksTheCurrentOne) {
    CommonFunction& bridge = *CommonFunction::getInstance();
    bridge.showLeaderboard("board");
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(texts(overlay()), (std::vector<std::string>{"ランキング", "まだ記録がありません"}));
    // The first overlay has to go, or overlay() would find it again instead of the one shown
    // later.
    overlay()->removeFromParent();

    // 12 is sent twice but listed once, giving 12, 7, 3. It is also the last total sent, so its
    // row carries the mark. The 99 goes to another board and must not show up here.
    for (int score : {3, 12, 7, 12}) bridge.sendLeaderboard("board", score);
    bridge.sendLeaderboard("other", 99);
    EXPECT_EQ(file(LocalLeaderboard::FILE_NAME)["board"]["best"], (std::vector<int>{12, 7, 3}));
    bridge.showLeaderboard("board");
    EXPECT_EQ(texts(overlay()), (std::vector<std::string>{"ランキング", "1.  12 人  （いま）\n2.  7 人\n3.  3 人"}));
}

TEST_F(DesktopServicesTest, TheLeaderboardKeepsTenTotalsAndStillShowsACurrentOneBelowThem) {
    LocalLeaderboard leaderboard;
    // Sent from 20 down to 1, so the ten best are 20 to 11 and the last total, 1, is the current
    // one without a place among them.
    for (int score = 20; score >= 1; --score) leaderboard.record("board", score);
    const LocalLeaderboard::Board board = leaderboard.read("board");
    EXPECT_EQ(board.best, (std::vector<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11}));
    EXPECT_EQ(board.current, 1);
    // A current total outside the ten gets a line of its own after the tenth row, where one inside
    // the list is marked in its row.
    EXPECT_TRUE(LocalLeaderboard::describe(board).ends_with("10.  11 人\nいま:  1 人"));
}

namespace {

// One object listens to both plug-ins, so a single list also records the order between store and
// review events.
struct NotingListener : StoreListener, ReviewListener {
    void onInitialized(bool ok) override { events.push_back(std::string("initialized ") + (ok ? "ok" : "failed")); }
    void onSuccess(const std::string& product) override { events.push_back("success " + product); }
    void onFailure(const std::string& product, const std::string&) override { events.push_back("failure " + product); }
    void onRestoreComplete(bool ok, const std::string& message) override {
        events.push_back(std::string("restore ") + (ok ? "ok " : "failed ") + message);
    }
    void onDisplayAlert() override { events.push_back("alert"); }
    void onRemindLater() override { events.push_back("remind later"); }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(DesktopServicesTest, ThePlugInsAnswerWithoutEverSellingAnything) {
    NotingListener listener;
    StorePlugin& store = *StorePlugin::getInstance();
    ReviewPlugin& review = *ReviewPlugin::getInstance();
    store.setListener(&listener);
    review.setListener(&listener);
    store.init();
    // Initialization succeeds, yet the purchase is answered with a failure, so a game waiting for
    // the result is not left hanging.
    store.purchase("dorvane_iap_test");
    store.restore();
    review.show(true);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized ok", "failure dorvane_iap_test",
                                                         "restore failed この端末では購入を復元できません", "alert",
                                                         "remind later"}));
    EXPECT_FALSE(FacebookPlugin::getInstance()->isLoggedIn());
    // The plug-ins are shared instances that outlive this test, while the listener is a local.
    // Left registered, it would be a dangling pointer.
    store.setListener(nullptr);
    review.setListener(nullptr);
}

namespace {

// An application that notes its trips to the background and back.
class NotingApplication : public engine::Application {
public:
    NotingApplication() : engine::Application("test", {}) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { trips.push_back("background"); }
    void applicationWillEnterForeground() override { trips.push_back("foreground"); }
    std::vector<std::string> trips;
};

}  // namespace

TEST_F(DesktopServicesTest, AnOpenedLinkIsATripOutOfTheGameAndBackInTheNextFrame) {
    // Nothing hands this object to the harness: having been constructed is enough for it to
    // receive the trips.
    NotingApplication application;
    ASSERT_TRUE(engine::Device::openURL("https://wig.example/"));
    browser.received();
    EXPECT_TRUE(application.trips.empty());
    // Opening a link calls neither method at once. The next frame makes both calls, background
    // first.
    harness.step();
    EXPECT_EQ(application.trips, (std::vector<std::string>{"background", "foreground"}));
    // The file scheme is refused, so the following frame adds nothing to the two trips already
    // noted.
    EXPECT_FALSE(engine::Device::openURL("file:///etc/passwd"));
    harness.step();
    EXPECT_EQ(application.trips.size(), 2u) << "a link not opened is no trip";
}
