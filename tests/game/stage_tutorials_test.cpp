// The two stage-1 tutorials on a first launch: their steps' timing, which taps count, the
// wig held in view, and the flags that keep them from running again.
#include <gtest/gtest.h>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/button.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "tests/support/result_phase_fixture.h"

namespace {

class StageTutorialsTest : public ResultPhaseFixture {
protected:
    void tapScreen() { harness.tap({Game::SCREEN_CENTER.x, Game::SCREEN_CENTER.y}); }
    static bool savedFlag(const char* key) { return DataManager::getInstance()->loadData(key, false, true); }
};

TEST_F(StageTutorialsTest, GameTutorialOnFirstLaunch) {
    GameScene* stage = runStage(1);
    const float heldY = Game::SCREEN_SIZE.y - 100;
    ASSERT_EQ(stage->gameTutorStep, 1);
    EXPECT_FALSE(stage->menuButton->isTouchEnabled());

    seconds(1.95f);
    EXPECT_FALSE(stage->tutorTapSprite->isVisible());
    seconds(0.1f);
    EXPECT_TRUE(stage->tutorTapSprite->isVisible());  // the hint shows at 2 s
    seconds(0.45f);
    tapScreen();  // at 2.5 s: too early
    EXPECT_EQ(stage->gameTutorStep, 1);

    seconds(0.5f);
    ASSERT_EQ(stage->gameTutorStep, 2);
    EXPECT_FALSE(stage->hair->isVisible());
    tapScreen();
    ASSERT_EQ(stage->gameTutorStep, 3);
    EXPECT_TRUE(stage->hair->isVisible());

    // The wig drops into view and is held there.
    for (int frame = 0; frame < 120 && stage->gameTutorStep == 3; ++frame) harness.step();
    ASSERT_EQ(stage->gameTutorStep, 4);
    EXPECT_FLOAT_EQ(stage->hair->getPositionY(), heldY);
    EXPECT_FALSE(stage->hair->getPhysicsBody()->isDynamic());

    seconds(2.4f);
    tapScreen();  // before the second wait
    seconds(0.2f);
    ASSERT_EQ(stage->gameTutorStep, 5);
    EXPECT_FLOAT_EQ(stage->hair->getPositionY(), heldY);
    EXPECT_FALSE(game->gameTutorDone);

    tapScreen();
    EXPECT_EQ(stage->gameTutorStep, 6);
    EXPECT_FALSE(stage->isGameStarted);
    seconds(0.25f);
    EXPECT_EQ(stage->gameTutorStep, 7);
    EXPECT_TRUE(stage->isGameStarted);
    EXPECT_TRUE(game->gameTutorDone);
    EXPECT_TRUE(savedFlag(GAME_TUTOR_KEY));
    EXPECT_TRUE(stage->menuButton->isTouchEnabled());
    seconds(0.3f);
    EXPECT_LT(stage->hair->getPositionY(), heldY);  // falls on
}

TEST_F(StageTutorialsTest, DuringTheGameTutorialTheOjisanCannotBeDraggedAndTheWigCannotBeLost) {
    GameScene* stage = runStage(1);
    const engine::Vec2 start = stage->ojisan->getPosition();
    harness.touchBegan(start);
    harness.step();
    harness.touchMoved(start + engine::Vec2(150, 0));
    harness.step();
    harness.touchEnded(start + engine::Vec2(150, 0));
    harness.step();
    EXPECT_EQ(stage->ojisan->getPosition(), start);

    stage->hair->setPositionY(-500);
    seconds(0.5f);
    EXPECT_FALSE(stage->isGameOver);
}

TEST_F(StageTutorialsTest, AFinishedGameTutorialIsNotShownAgain) {
    game->gameTutorDone = true;
    GameScene* stage = runStage(1);
    seconds(1.05f);
    EXPECT_EQ(stage->gameTutorStep, 0);
    EXPECT_EQ(stage->tutorBg1Sprite, nullptr);
    EXPECT_TRUE(stage->isGameStarted);
    EXPECT_TRUE(stage->menuButton->isTouchEnabled());
}

TEST_F(StageTutorialsTest, ResultTutorialOnTheFirstClearOfStageOne) {
    GameScene* stage = decidedStage(1, true);
    seconds(0.65f);  // the entrance and the one-figure count
    ASSERT_FALSE(stage->isAddingReward);
    EXPECT_EQ(stage->resultTutorStep, 0);
    seconds(1.45f);
    ASSERT_EQ(stage->resultTutorStep, 1);

    engine::Button* next = stage->successButtons.front();
    seconds(2.5f);
    tap(next);  // too early: neither the tutorial nor the button reacts
    EXPECT_EQ(stage->resultTutorStep, 1);
    EXPECT_EQ(shownScene(), "Stage001");

    seconds(0.5f);
    ASSERT_EQ(stage->resultTutorStep, 2);
    tap(next);  // taken by the tutorial, not the button
    EXPECT_EQ(stage->resultTutorStep, 3);
    EXPECT_FALSE(next->isTouchEnabled());
    seconds(0.25f);
    EXPECT_EQ(stage->resultTutorStep, 4);
    EXPECT_TRUE(next->isTouchEnabled());
    EXPECT_TRUE(game->resultTutorDone);
    EXPECT_TRUE(savedFlag(RESULT_TUTOR_KEY));
    EXPECT_EQ(shownScene(), "Stage001");
}

TEST_F(StageTutorialsTest, AFailOnStageOneLeavesTheResultTutorialForTheFirstSuccess) {
    GameScene* stage = decidedStage(1, false);
    seconds(4);
    EXPECT_EQ(stage->resultTutorStep, 0);
    EXPECT_FALSE(game->resultTutorDone);
    EXPECT_FALSE(savedFlag(RESULT_TUTOR_KEY));
}

}  // namespace
