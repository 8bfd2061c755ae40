/*
 * Drives the keyboard controls by queueing keys on the director's event dispatcher and stepping
 * frames until their effect can be read. A stage is put on screen first, keys follow through hold
 * or tap, and the outcome is read from GameSceneView, from the fields of `game` or from the
 * running scene's journal name. The fixture marks both tutorials as done, so a test that wants one
 * must clear its flag before it opens the stage. Waits written as 60 * n are n seconds at the 60
 * frames a second that STEP assumes.
 */
#include "app/PlayControls.h"

#include "engine/input/event_dispatcher.h"
#include "objects/Ojisan.h"
#include "scenes/GameSceneView.h"
#include "scenes/StageSelectScene.h"
#include "scenes/TitleScene.h"
#include "stages/StageFactory.h"
#include "tests/support/menu_fixture.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Stage 1 on a tall phone, played from the keyboard alone.
class PlayControlsTest : public MenuFixture {
protected:
    PlayControlsTest() : MenuFixture({.screen = {1080, 1920}, .render = false}) {}
    void SetUp() override {
        MenuFixture::SetUp();
        game->init();
        game->gameTutorDone = true;
        game->resultTutorDone = true;
        PlayControls::install(false);
    }
    // The stage is taken to be the first child of the factory's scene. The cast gives null for any
    // other kind of node, so the GameScene has to stay the first child added.
    GameScene* openStage(int number) {
        game->currentStage = number;
        engine::Scene* scene = StageFactory::createScene(number);
        harness.runScene(scene);
        return dynamic_cast<GameScene*>(scene->getChildren().front());
    }
    // Only queues the event; a harness step has to follow before its effect can be checked.
    void key(KeyCode code, bool pressed) {
        engine::Director::getInstance()->getEventDispatcher()->queueKey(code, pressed, false);
    }
    // Held down for so many frames, then let go.
    void hold(KeyCode code, int frames) {
        key(code, true);
        harness.step(frames);
        key(code, false);
        // The release is queued after the last counted frame and needs this step to be delivered.
        // It must add no movement: ten frames held are expected to give exactly 10 * STEP.
        harness.step();
    }
    void tap(KeyCode code) {
        key(code, true);
        key(code, false);
        harness.step();
    }
    std::string shownLayer() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getJournalName() : "";
    }
    // The way covered in one frame: the speed per second over 60 frames.
    static constexpr float STEP = PlayControls::OJISAN_SPEED / 60;
};

}  // namespace

TEST_F(PlayControlsTest, ArrowsMoveTheOjisanAtHisSpeed) {
    GameScene* stage = openStage(1);
    const GameSceneView view(*stage);
    const Ojisan* ojisan = view.ojisan();
    const Vec2 start = ojisan->getPosition();

    hold(KeyCode::RIGHT, 10);
    EXPECT_NEAR(ojisan->getPositionX(), start.x + 10 * STEP, 1e-3);
    tap(KeyCode::LEFT);  // down and up between two frames: one frame's way
    // Ten steps right and one back left leave nine.
    EXPECT_NEAR(ojisan->getPositionX(), start.x + 9 * STEP, 1e-3);
    EXPECT_EQ(ojisan->getPositionY(), start.y);
}

TEST_F(PlayControlsTest, HeldArrowsStopAtTheEdgesOfHisMoveArea) {
    struct Edge {
        KeyCode key;
        int frames;  // enough to cross the area, well before the wig can land
        bool atMaximum;
    };
    const Edge edges[] = {
        {KeyCode::RIGHT, 100, true},
        {KeyCode::LEFT, 100, false},
        {KeyCode::UP, 30, true},
        {KeyCode::DOWN, 30, false},
    };
    // Each edge gets a freshly opened stage, so he begins at his start position and the wig's fall
    // begins anew.
    for (const Edge& edge : edges) {
        const GameSceneView view(*openStage(1));
        const Vec2 start = view.ojisan()->getPosition();
        hold(edge.key, edge.frames);
        ASSERT_FALSE(view.isGameOver());
        const bool across = edge.key == KeyCode::LEFT || edge.key == KeyCode::RIGHT;
        // Only the axis of the pressed arrow goes to its limit; the other coordinate must keep its
        // start value.
        const Vec2 expected = across ? Vec2(edge.atMaximum ? view.moveAreaMaxX() : view.moveAreaMinX(), start.y)
                                     : Vec2(start.x, edge.atMaximum ? view.moveAreaMaxY() : view.moveAreaMinY());
        EXPECT_NEAR(view.ojisan()->getPositionX(), expected.x, 1e-3) << int(edge.key);
        EXPECT_NEAR(view.ojisan()->getPositionY(), expected.y, 1e-3) << int(edge.key);
    }
}

TEST_F(PlayControlsTest, EnterOnTheSuccessPanelTakesTheNextStage) {
    GameScene* stage = openStage(1);
    const GameSceneView view(*stage);
    // Stage 1's wig lands on an ojisan left where he starts.
    int frames = 0;
    while (!view.isGameOver() && frames < 600) harness.step(), ++frames;
    // The loop also ends after 600 frames, ten seconds, so this tells a landing from a timeout.
    ASSERT_TRUE(view.isGameOver());
    harness.step(60 * 4);
    ASSERT_TRUE(view.successNode()->isVisible()) << "the wig was lost";
    harness.step(60 * 3);  // the count of the points and the panel's buttons coming up
    tap(KeyCode::ENTER);
    harness.step(60 * 2);
    EXPECT_EQ(game->currentStage, 2);
    EXPECT_EQ(shownLayer(), "LoadingScene");
}

TEST_F(PlayControlsTest, EnterRetriesAFailedStage) {
    GameScene* stage = openStage(1);
    const GameSceneView view(*stage);
    // Five seconds, far beyond the 100 frames that the edge test gives him to cross the area.
    hold(KeyCode::RIGHT, 300);  // out from under the wig
    int frames = 0;
    while (!view.failNode()->isVisible() && frames < 1200) harness.step(), ++frames;
    ASSERT_TRUE(view.failNode()->isVisible());
    harness.step(60 * 2);
    tap(KeyCode::ENTER);
    harness.step(60 * 2);
    EXPECT_EQ(game->currentStage, 1);
    EXPECT_EQ(shownLayer(), "LoadingScene");
}

TEST_F(PlayControlsTest, EnterTakesTheTapsOfTheFirstStagesTutorial) {
    // Has to come before openStage, since SetUp has set the flag to true.
    game->gameTutorDone = false;
    const GameSceneView view(*openStage(1));
    harness.step(60 * 2);
    // Two seconds without a key must not start the play, or the taps below would prove nothing.
    ASSERT_FALSE(view.isGameStarted());
    // Stops tapping as soon as the play starts; four taps are the most the tutorial may take.
    for (int taps = 0; taps < 4 && !view.isGameStarted(); ++taps) {
        tap(KeyCode::ENTER);
        harness.step(60 * 2);
    }
    EXPECT_TRUE(view.isGameStarted());
}

TEST_F(PlayControlsTest, EscapeGoesBackAsTheScreensMenuButtonDoes) {
    run<StageSelectScene>(StageSelectScene::scene());
    harness.step(60);
    tap(KeyCode::ESCAPE);
    harness.step(60 * 2);
    EXPECT_EQ(shownLayer(), "TitleScene");

    // Opening a stage leaves the title screen reached above, so the second check needs its own
    // Escape to succeed.
    openStage(3);
    harness.step(60);
    tap(KeyCode::ESCAPE);
    harness.step(60 * 2);
    EXPECT_EQ(shownLayer(), "TitleScene");
}
