// The two stage-1 tutorials on a first launch: their steps' timing, which taps count, the
// wig held in view, and the flags that keep them from running again.
#include <gtest/gtest.h>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/button.h"
#include "objects/GameBody.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "tests/support/result_phase_fixture.h"

namespace {

class StageTutorialsTest : public ResultPhaseFixture {
protected:
    void tapScreen() { harness.tap({Game::SCREEN_CENTER.x, Game::SCREEN_CENTER.y}); }
    static bool savedFlag(const char* key) { return DataManager::getInstance()->loadData(key, false, true); }
    // The wig as a node of the scene's tree, to move it where the play itself would not.
    static engine::Node* wigOf(GameScene* stage) {
        for (engine::Node* child : stage->getChildren())
            if (engine::Node* wig = child->getChildByTag(HAIR_TAG)) return wig;
        return nullptr;
    }
};

TEST_F(StageTutorialsTest, GameTutorialOnFirstLaunch) {
    GameScene* stage = runStage(1);
    const GameSceneView view = viewOf(stage);
    const float heldY = Game::SCREEN_SIZE.y - 100;
    ASSERT_EQ(view.gameTutorStep(), 1);
    EXPECT_FALSE(view.menuButton()->isTouchEnabled());

    seconds(1.95f);
    EXPECT_FALSE(view.tutorTapSprite()->isVisible());
    seconds(0.1f);
    EXPECT_TRUE(view.tutorTapSprite()->isVisible());  // the hint shows at 2 s
    seconds(0.45f);
    tapScreen();  // at 2.5 s: too early
    EXPECT_EQ(view.gameTutorStep(), 1);

    seconds(0.5f);
    ASSERT_EQ(view.gameTutorStep(), 2);
    EXPECT_FALSE(view.hair()->isVisible());
    tapScreen();
    ASSERT_EQ(view.gameTutorStep(), 3);
    EXPECT_TRUE(view.hair()->isVisible());

    // The wig drops into view and is held there.
    for (int frame = 0; frame < 120 && view.gameTutorStep() == 3; ++frame) harness.step();
    ASSERT_EQ(view.gameTutorStep(), 4);
    EXPECT_FLOAT_EQ(view.hair()->getPositionY(), heldY);
    EXPECT_FALSE(view.hair()->getPhysicsBody()->isDynamic());

    seconds(2.4f);
    tapScreen();  // before the second wait
    seconds(0.2f);
    ASSERT_EQ(view.gameTutorStep(), 5);
    EXPECT_FLOAT_EQ(view.hair()->getPositionY(), heldY);
    EXPECT_FALSE(game->gameTutorDone);

    tapScreen();
    EXPECT_EQ(view.gameTutorStep(), 6);
    EXPECT_FALSE(view.isGameStarted());
    seconds(0.25f);
    EXPECT_EQ(view.gameTutorStep(), 7);
    EXPECT_TRUE(view.isGameStarted());
    EXPECT_TRUE(game->gameTutorDone);
    EXPECT_TRUE(savedFlag(GAME_TUTOR_KEY));
    EXPECT_TRUE(view.menuButton()->isTouchEnabled());
    seconds(0.3f);
    EXPECT_LT(view.hair()->getPositionY(), heldY);  // falls on
}

TEST_F(StageTutorialsTest, DuringTheGameTutorialTheOjisanCannotBeDraggedAndTheWigCannotBeLost) {
    GameScene* stage = runStage(1);
    const GameSceneView view = viewOf(stage);
    const engine::Vec2 start = view.ojisan()->getPosition();
    harness.touchBegan(start);
    harness.step();
    harness.touchMoved(start + engine::Vec2(150, 0));
    harness.step();
    harness.touchEnded(start + engine::Vec2(150, 0));
    harness.step();
    EXPECT_EQ(view.ojisan()->getPosition(), start);

    // Pushed below the screen, as no stage would: the loss test does not run yet.
    wigOf(stage)->setPositionY(-500);
    seconds(0.5f);
    EXPECT_FALSE(view.isGameOver());
}

TEST_F(StageTutorialsTest, AFinishedGameTutorialIsNotShownAgain) {
    game->gameTutorDone = true;
    GameScene* stage = runStage(1);
    const GameSceneView view = viewOf(stage);
    seconds(1.05f);
    EXPECT_EQ(view.gameTutorStep(), 0);
    EXPECT_EQ(view.tutorBg1Sprite(), nullptr);
    EXPECT_TRUE(view.isGameStarted());
    EXPECT_TRUE(view.menuButton()->isTouchEnabled());
}

TEST_F(StageTutorialsTest, ResultTutorialOnTheFirstClearOfStageOne) {
    GameScene* stage = decidedStage(1, true);
    const GameSceneView view = viewOf(stage);
    seconds(0.65f);  // the entrance and the one-figure count
    ASSERT_FALSE(view.isAddingReward());
    EXPECT_EQ(view.resultTutorStep(), 0);
    seconds(1.45f);
    ASSERT_EQ(view.resultTutorStep(), 1);

    engine::Button* next = view.successButtons().front();
    seconds(2.5f);
    tap(next);  // too early: neither the tutorial nor the button reacts
    EXPECT_EQ(view.resultTutorStep(), 1);
    EXPECT_EQ(shownScene(), "Stage001");

    seconds(0.5f);
    ASSERT_EQ(view.resultTutorStep(), 2);
    tap(next);  // taken by the tutorial, not the button
    EXPECT_EQ(view.resultTutorStep(), 3);
    EXPECT_FALSE(next->isTouchEnabled());
    seconds(0.25f);
    EXPECT_EQ(view.resultTutorStep(), 4);
    EXPECT_TRUE(next->isTouchEnabled());
    EXPECT_TRUE(game->resultTutorDone);
    EXPECT_TRUE(savedFlag(RESULT_TUTOR_KEY));
    EXPECT_EQ(shownScene(), "Stage001");
}

TEST_F(StageTutorialsTest, AFailOnStageOneLeavesTheResultTutorialForTheFirstSuccess) {
    GameScene* stage = decidedStage(1, false);
    const GameSceneView view = viewOf(stage);
    seconds(4);
    EXPECT_EQ(view.resultTutorStep(), 0);
    EXPECT_FALSE(game->resultTutorDone);
    EXPECT_FALSE(savedFlag(RESULT_TUTOR_KEY));
}

}  // namespace

namespace {

// The game tutorial's tap hint is placed 990 below the top edge: below the bottom of a screen
// only 960 tall.
class TapHintPlacementTest : public ResultPhaseFixture, public testing::WithParamInterface<engine::Size> {
protected:
    TapHintPlacementTest() : ResultPhaseFixture({.screen = GetParam(), .render = false}) {}
};

}  // namespace

TEST_P(TapHintPlacementTest, TheGameTutorialsTapHintShowsWhole) {
    const GameSceneView view = viewOf(runStage(1));
    const engine::Sprite* hint = view.tutorTapSprite();
    const engine::Size size = hint->getContentSize();
    ASSERT_GT(size.height, 0);
    const engine::Vec2 place(Game::SCREEN_CENTER.x + 220, Game::SCREEN_SIZE.y - 990);
    const engine::Vec2 at = hint->getPosition();
    EXPECT_FLOAT_EQ(at.x, place.x);
    EXPECT_GE(at.y - size.height / 2, 0);
    EXPECT_LE(at.y + size.height / 2, Game::SCREEN_SIZE.y);
    // Where its own place shows it whole, it stays there.
    if (place.y - size.height / 2 >= 0) EXPECT_FLOAT_EQ(at.y, place.y);
    else EXPECT_FLOAT_EQ(at.y, size.height / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, TapHintPlacementTest,
                         testing::Values(engine::Size(640, 960), engine::Size(1080, 1920)));
