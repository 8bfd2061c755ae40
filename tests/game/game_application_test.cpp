/*
 * Runs GameApplication through launch, background and foreground, and checks the effects from
 * outside: log lines, the director's state, audio requests, the stored rating flag and the calls a
 * recording platform receives. Launching comes first in every test, because it sets the screen
 * size and creates the Game that the later steps rely on. The audio and platform recorders and the
 * log add up over time, so tests empty them just before the step they want to observe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "GameEngine/CommonFunction.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/GameApplication.h"
#include "app/StoredKeys.h"
#include "engine/scene/director.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_platform.h"

namespace {

using Lines = std::vector<std::string>;

// The application is a member, so it is built after the GameFixture base is ready and destroyed
// before the base is.
class GameApplicationTest : public GameFixture {
protected:
    explicit GameApplicationTest(const GameOptions& options = {}) : application({}, options) {}


    // The log lines that start with one of the prefixes, in order.
    static Lines linesStartingWith(const Lines& prefixes) {
        Lines found;
        for (const std::string& line : engine::logLines()) {
            for (const std::string& prefix : prefixes) {
                if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(0, prefix.size()));
            }
        }
        return found;
    }

    // The default is false, so a key that was never saved reads as not rated.
    bool storedHasRate() { return DataManager::getInstance()->loadData(HAS_RATE_KEY, false, true); }

    GameApplication application;
};

}  // namespace

TEST_F(GameApplicationTest, StartUpSetsTheScreenBeforeCreatingTheGame) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    const Lines order = {"GameApplication: phone mode with the fixed-width policy", "Run!!!!!!",
                         "Game: visible size", "Game mode set to Release"};
    // "Run!!!!!!" is asked for once but expected three times, so the list fixes where each of them
    // falls. The screen policy has to come before the visible size, which depends on it.
    EXPECT_EQ(linesStartingWith(order),
              (Lines{"GameApplication: phone mode with the fixed-width policy", "Run!!!!!!",
                     "Game: visible size", "Run!!!!!!", "Game mode set to Release", "Run!!!!!!"}));
    // On a phone the width is fixed at 640 and the height follows from the window's shape. The
    // tablet test is the mirror image, with 960 high and a width below 640.
    EXPECT_EQ(Game::SCREEN_SIZE.x, 640);
    EXPECT_GT(Game::SCREEN_SIZE.y, 960);

    Game& game = *Game::getInstance();
    EXPECT_TRUE(game.isInitialized);
    EXPECT_EQ(game.mode, GameMode::Release);
    engine::Director& director = harness.director();
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(director.getRunningScene(), nullptr);
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "artworks/");
}

TEST_F(GameApplicationTest, TabletKeepsTheFullHeight) {
    struct Tablet : CommonFunction {
        bool isTablet() override { return true; }
    } tablet;
    // Has to be in place before launching, since that is when the screen policy is chosen.
    CommonFunction::setInstance(&tablet);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // A single entry means that only one policy was logged, so the phone line can't be there too.
    EXPECT_EQ(linesStartingWith({"GameApplication: "}), Lines{"GameApplication: "});
    EXPECT_EQ(engine::logLines().front(), "GameApplication: tablet mode with the fixed-height policy");
    EXPECT_EQ(Game::SCREEN_SIZE.y, 960);
    EXPECT_LT(Game::SCREEN_SIZE.x, 640);
    // The replacement lives on this test's stack, so the shared pointer must not outlast it.
    CommonFunction::setInstance(nullptr);
}

TEST_F(GameApplicationTest, BackgroundStopsFramesAndSoundUntilForeground) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // Drops what launching requested, so that the lists below hold only the effect of the change.
    audio->clearRequests();
    application.applicationDidEnterBackground();
    EXPECT_FALSE(harness.director().isAnimating());
    EXPECT_EQ(audio->requests(), (Lines{"pauseMusic", "pauseAllEffects"}));
    const double time = harness.director().getGameTime();
    // Ten steps while in the background must leave the game time exactly where it was.
    harness.step(10);
    EXPECT_EQ(harness.director().getGameTime(), time);

    audio->clearRequests();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(harness.director().isAnimating());
    EXPECT_EQ(audio->requests(), (Lines{"resumeMusic", "resumeAllEffects"}));
    // Coming back without having pressed the rate button must not count as a rating, neither in
    // memory nor in the store.
    EXPECT_FALSE(Game::getInstance()->hasRate);
    EXPECT_FALSE(storedHasRate());
}

TEST_F(GameApplicationTest, ReturningAfterTheRateButtonCountsAsRatingOnce) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    Game::getInstance()->hasClickedRate = true;
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(Game::getInstance()->hasRate);
    EXPECT_TRUE(storedHasRate());

    // A later return must not save again: plant a different stored value and see it stay.
    DataManager::getInstance()->saveData(HAS_RATE_KEY, false, true);
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_FALSE(storedHasRate());
}

namespace {

// Start-up, background and foreground as the platform sees them.
class GameApplicationPlatformTest : public GameApplicationTest {
protected:
    // The wall clock at a UTC hour and minute of 2026-12-25 (seconds past the minute ignored).
    void leaveAt(int utcHour, int utcMinute) {
        // The base is midnight UTC of that day. The 42 extra seconds show that part of a minute
        // doesn't alter the delay. The lambda captures by value because the application keeps the
        // clock after this method has returned.
        application.setClock([=] { return std::time_t(1798156800 + utcHour * 3600 + utcMinute * 60 + 42); });
        application.applicationDidEnterBackground();
    }

    RecordingPlatform platform;
};

}  // namespace

TEST_F(GameApplicationPlatformTest, StartUpSetsUpSharingAndTheGameServiceAndStartsTheAidLoading) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // take() hands over the recorded calls and empties the list, so a later take() sees only what
    // came after.
    EXPECT_EQ(platform.take(),
              (Lines{"initGameShare", "setGameShareInfo|Title|Desc|" + Configuration::get().gamePageUrl + "|share.png",
                     "initGameCenter", "startAIDLoading"}));
}

TEST_F(GameApplicationPlatformTest, LeavingStopsTheAidLoadingAndReplansTheReminderForTheNext2100InJapan) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    struct Case {
        int utcHour, utcMinute, delay;
    };
    // 11:59 UTC is 20:59 in Japan; 12:00 is 21:00 there, so the next day's; 14:30 is 23:30.
    for (const Case c : {Case{11, 59, 1}, Case{12, 0, 1440}, Case{14, 30, 1290}, Case{15, 0, 1260}}) {
        SCOPED_TRACE(c.utcHour * 100 + c.utcMinute);
        platform.take();
        leaveAt(c.utcHour, c.utcMinute);
        const Lines calls = platform.take();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0], "stopAIDLoading");
        // The cancelling comes before the scheduling. The other way round, it would remove the new
        // reminder too; without it, reminders would pile up with every departure.
        EXPECT_EQ(calls[1], "cancelAllNotifications");
        const std::string suffix = "|DAILY_2100|" + std::to_string(c.delay) + "|0|true|1440";
        // Any of the three texts is accepted; only the text may vary, while the rest of the call
        // is fixed.
        EXPECT_TRUE(calls[2] == "scheduleNotification|カツラかぶせて" + suffix ||
                    calls[2] == "scheduleNotification|頭が寒い" + suffix ||
                    calls[2] == "scheduleNotification|おじさんさみしい" + suffix)
            << calls[2];
        // Returning restarts the loading, which also puts the application back in the foreground
        // for the next case.
        application.applicationWillEnterForeground();
        EXPECT_EQ(platform.take(), Lines{"startAIDLoading"});
    }
}

TEST_F(GameApplicationPlatformTest, InADebugModeLeavingLogsTheScheduledListing) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // Set after launching, because launching sets the mode to Release.
    Game::getInstance()->setMode(GameMode::Debug);
    engine::clearLogLines();
    leaveAt(3, 0);
    EXPECT_EQ(platform.callsOf("getScheduledNotifications").size(), 1u);
    EXPECT_TRUE(std::find(engine::logLines().begin(), engine::logLines().end(), "DAILY_2100 listed") !=
                engine::logLines().end());
    Game::getInstance()->setMode(GameMode::Release);
    // Discards the calls of the debug departure, so that the check for emptiness applies to the
    // release one alone.
    platform.take();
    leaveAt(3, 0);
    EXPECT_TRUE(platform.callsOf("getScheduledNotifications").empty());
}
