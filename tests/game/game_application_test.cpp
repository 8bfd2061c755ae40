#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameEngine/CommonFunction.h"
#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/GameApplication.h"
#include "app/StoredKeys.h"
#include "engine/scene/director.h"
#include "tests/support/game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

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

    bool storedHasRate() { return DataManager::getInstance()->loadData(HAS_RATE_KEY, false, true); }

    GameApplication application;
};

}  // namespace

TEST_F(GameApplicationTest, StartUpSetsTheScreenBeforeCreatingTheGame) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    const Lines order = {"GameApplication: phone mode with the fixed-width policy", "Run!!!!!!",
                         "Game: visible size", "Game mode set to Release"};
    EXPECT_EQ(linesStartingWith(order),
              (Lines{"GameApplication: phone mode with the fixed-width policy", "Run!!!!!!",
                     "Game: visible size", "Run!!!!!!", "Game mode set to Release", "Run!!!!!!"}));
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
    CommonFunction::setInstance(&tablet);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_EQ(linesStartingWith({"GameApplication: "}), Lines{"GameApplication: "});
    EXPECT_EQ(engine::logLines().front(), "GameApplication: tablet mode with the fixed-height policy");
    EXPECT_EQ(Game::SCREEN_SIZE.y, 960);
    EXPECT_LT(Game::SCREEN_SIZE.x, 640);
    CommonFunction::setInstance(nullptr);
}

TEST_F(GameApplicationTest, BackgroundStopsFramesAndSoundUntilForeground) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    audio->clearRequests();
    application.applicationDidEnterBackground();
    EXPECT_FALSE(harness.director().isAnimating());
    EXPECT_EQ(audio->requests(), (Lines{"pauseMusic", "pauseAllEffects"}));
    const double time = harness.director().getGameTime();
    harness.step(10);
    EXPECT_EQ(harness.director().getGameTime(), time);

    audio->clearRequests();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(harness.director().isAnimating());
    EXPECT_EQ(audio->requests(), (Lines{"resumeMusic", "resumeAllEffects"}));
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
