// The stage scene as a player meets it: the drag, the contact rules that decide a catch, the
// catch timer, winning and losing and what they save.
#include <gtest/gtest.h>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "objects/FakeHair.h"
#include "objects/StillBlock.h"
#include "stages/Stage001.h"
#include "stages/Stage008.h"
#include "tests/support/stage_fixture.h"

namespace {

using engine::Vec2;

class GameSceneTest : public StageFixture {
protected:
    // Takes the first shape only, so the node needs a physics body with at least one shape:
    // front() on an empty list is undefined. The body's list keeps ownership, and the pointer is
    // good only while the node's body lives.
    static engine::PhysicsShape* shapeOf(const engine::Node* node) {
        return node->getPhysicsBody()->getShapes().front().get();
    }
    // The default of -1 tells a key that was never written apart from a saved 0.
    int stored(const char* key) { return DataManager::getInstance()->loadData(key, -1, true); }
};

TEST_F(GameSceneTest, FurnitureStandsWhereEveryStageExpectsIt) {
    play();
    const GameSceneView scene = view();
    const Vec2 size = Game::SCREEN_SIZE;
    EXPECT_EQ(scene.ojisan()->getPosition(), Vec2(Game::SCREEN_CENTER.x, size.y - 880));
    // Until the start the wig waits 400 beyond the screen size on both axes, hidden and without
    // gravity, so it cannot fall or touch anything early.
    EXPECT_EQ(scene.hair()->getPosition(), size + Vec2(400, 400));
    EXPECT_FALSE(scene.hair()->isVisible());
    EXPECT_FALSE(scene.hair()->getPhysicsBody()->isGravityEnabled());
    ASSERT_NE(scene.menuButton(), nullptr);
    EXPECT_EQ(scene.menuButton()->getPosition(), Vec2(Game::SCREEN_CENTER.x + 260, size.y - 60));
    EXPECT_EQ(scene.moveAreaMinX(), -300);
    EXPECT_EQ(scene.moveAreaMaxX(), size.x + 300);
    EXPECT_EQ(scene.moveAreaMinY(), size.y - 1060);
    EXPECT_EQ(scene.moveAreaMaxY(), size.y - 850);

    // The start comes exactly one second after the scene is shown: one frame short of it the game
    // still waits, and the next frame shows the wig and switches its gravity on. The same view is
    // read before and after, so it reports the live state of the scene.
    harness.step(FRAMES_PER_SECOND - 1);
    EXPECT_FALSE(scene.isGameStarted());
    harness.step();
    EXPECT_TRUE(scene.isGameStarted());
    EXPECT_TRUE(scene.hair()->isVisible());
    EXPECT_TRUE(scene.hair()->getPhysicsBody()->isGravityEnabled());
}

TEST_F(GameSceneTest, OjisanFollowsTheFingerAndLeavesTheEdgeAtOnce) {
    play();
    const GameSceneView scene = view();
    const Vec2 start = scene.ojisan()->getPosition();
    // The finger goes down 5 and 40 away from the ojisan's position on purpose. He must move by
    // the finger's displacement of (37, 12), not jump to the point under it.
    const Vec2 finger = start + Vec2(5, -40);
    harness.touchBegan(finger);
    harness.touchMoved(finger + Vec2(37, 12));
    harness.step();
    EXPECT_EQ(scene.ojisan()->getPosition(), start + Vec2(37, 12));

    // The drag runs far past the left limit and then turns back by 10. The ojisan has to leave the
    // edge by those 10 at once. If the position were always start plus the whole drag, then
    // clamped, an offset of -1990 would still lie beyond the limit and he would stick there until
    // the finger had made up all the excess.
    harness.touchMoved(finger + Vec2(-2000, 0));
    harness.step();
    EXPECT_EQ(scene.ojisan()->getPositionX(), scene.moveAreaMinX());
    harness.touchMoved(finger + Vec2(-1990, 0));
    harness.step();
    EXPECT_EQ(scene.ojisan()->getPositionX(), scene.moveAreaMinX() + 10);

    // Both axes overshoot together and are held separately: coming back by 10 and 5 moves him
    // exactly 10 and 5 off the two limits.
    harness.touchMoved(finger + Vec2(3000, 900));
    harness.step();
    EXPECT_EQ(scene.ojisan()->getPosition(), Vec2(scene.moveAreaMaxX(), scene.moveAreaMaxY()));
    harness.touchMoved(finger + Vec2(2990, 895));
    harness.step();
    EXPECT_EQ(scene.ojisan()->getPosition(), Vec2(scene.moveAreaMaxX() - 10, scene.moveAreaMaxY() - 5));

    // The area is only 210 high (1060 - 850), so this drag passes the lower limit from wherever he
    // stands.
    harness.touchMoved(finger + Vec2(0, -900));
    harness.step();
    EXPECT_EQ(scene.ojisan()->getPositionY(), scene.moveAreaMinY());
}

TEST_F(GameSceneTest, CatchNeedsMoreThanOneSecondOnTheHead) {
    GameScene& scene = *play();
    const GameSceneView seen = view();
    // Starting by hand skips the one second wait, and calling update() directly fixes the time
    // steps, so the sum on the head can be checked to the exact value.
    scene.gameStart();
    // The physics world reports the wig level on the head.
    engine::PhysicsContact wigOnHead(shapeOf(seen.hair()), shapeOf(seen.ojisan()));
    scene.onContactPostSolve(wigOnHead, engine::PhysicsContactPostSolve(nullptr));
    // Two halves add up to exactly 1.0f without rounding, which is the boundary itself: one second
    // is not yet a catch, and the extra 1/60 s decides it.
    scene.update(0.5f);
    scene.update(0.5f);
    EXPECT_EQ(seen.hairOnHeadTime(), 1.0f);
    EXPECT_FALSE(seen.isGameOver());
    scene.update(1.0f / 60);
    EXPECT_TRUE(seen.isGameOver());
    // The catch freezes the wig by making its body non-dynamic and stops the ojisan's actions, so
    // the pair stays as caught while the result is awaited.
    EXPECT_FALSE(seen.hair()->getPhysicsBody()->isDynamic());
    EXPECT_EQ(seen.ojisan()->getNumberOfRunningActions(), 0u);

    // The result follows one second later.
    harness.step(FRAMES_PER_SECOND - 1);
    EXPECT_FALSE(logged("GameScene: stage 1 won"));
    harness.step();
    EXPECT_TRUE(logged("GameScene: stage 1 won"));
}

TEST_F(GameSceneTest, OnlyTheWigHeldLevelOnTheOjisanCounts) {
    // The set-up callback hands out the wig so that the cases below can turn it by hand.
    Hair* hair = nullptr;
    GameScene& scene = *play([&](TestStage& s) {
        hair = s.hair;
        FakeHair* decoy = FakeHair::create(-1);
        // The names are how the two extra nodes are found again through getChildByName() once the
        // scene is running.
        decoy->setName("decoy");
        s.gameLayer->addChild(decoy);
        StillBlock* bar = StillBlock::create("Game/game_gimmick_300.png");
        bar->setName("bar");
        s.gameLayer->addChild(bar);
    });
    const GameSceneView seen = view();
    engine::PhysicsShape* wig = shapeOf(seen.hair());
    engine::PhysicsShape* head = shapeOf(seen.ojisan());
    engine::PhysicsShape* decoy = shapeOf(seen.gameLayer()->getChildByName("decoy"));
    engine::PhysicsShape* bar = shapeOf(seen.gameLayer()->getChildByName("bar"));
    const engine::PhysicsContactPostSolve solved(nullptr);
    engine::PhysicsContact wigOnHead(wig, head);
    engine::PhysicsContact decoyOnBar(decoy, bar);
    scene.gameStart();

    // The two states a play can be in when a contact is reported: nothing on the head, and
    // the wig held level on it for half a second.
    const auto separated = [&] { scene.onContactSeparate(decoyOnBar); };
    // The order matters: the separation clears any earlier count, rotation 0 lets the contact be
    // accepted, and only then does update() add time. A failing ASSERT here leaves just the
    // lambda, so the test itself would run on.
    const auto heldHalfASecond = [&] {
        separated();
        hair->setRotation(0);
        scene.onContactPostSolve(wigOnHead, solved);
        scene.update(0.5f);
        ASSERT_TRUE(seen.isHairOnHead());
        ASSERT_EQ(seen.hairOnHeadTime(), 0.5f);
    };

    struct Case {
        float rotation;
        bool level;
    };
    // Level means a raw rotation strictly between -3 and 3: 2.9 counts and 3 does not. The angle
    // is not reduced to one turn, so 360 and -358 look level on the screen and still fail.
    for (const Case c : {Case{0, true}, Case{2.9f, true}, Case{-2.9f, true}, Case{3, false}, Case{-3, false},
                         Case{360, false}, Case{-358, false}}) {
        SCOPED_TRACE(c.rotation);
        // The engine may report a pair in either order, so both orders must give the same answer.
        for (bool wigFirst : {true, false}) {
            engine::PhysicsContact contact = wigFirst ? engine::PhysicsContact(wig, head)
                                                      : engine::PhysicsContact(head, wig);
            separated();
            hair->setRotation(c.rotation);
            // From an empty head, a contact can only set the flag. The time stays 0 because it is
            // update() that adds to it.
            scene.onContactPostSolve(contact, solved);
            EXPECT_EQ(seen.isHairOnHead(), c.level);
            EXPECT_EQ(seen.hairOnHeadTime(), 0.0f);

            // From a held wig, a further level contact must keep the 0.5 s, while a tilted one
            // clears both the flag and the time.
            heldHalfASecond();
            hair->setRotation(c.rotation);
            scene.onContactPostSolve(contact, solved);
            EXPECT_EQ(seen.isHairOnHead(), c.level);
            EXPECT_EQ(seen.hairOnHeadTime(), c.level ? 0.5f : 0.0f);
        }
    }

    // A decoy on the head, or the wig on a bar, leaves the count alone.
    engine::PhysicsContact decoyOnHead(decoy, head);
    engine::PhysicsContact wigOnBar(wig, bar);
    separated();
    scene.onContactPostSolve(decoyOnHead, solved);
    scene.onContactPostSolve(wigOnBar, solved);
    EXPECT_FALSE(seen.isHairOnHead());
    EXPECT_EQ(seen.hairOnHeadTime(), 0.0f);
    heldHalfASecond();
    scene.onContactPostSolve(decoyOnHead, solved);
    scene.onContactPostSolve(wigOnBar, solved);
    EXPECT_TRUE(seen.isHairOnHead());
    EXPECT_EQ(seen.hairOnHeadTime(), 0.5f);

    // Any pair that separates restarts it, even one the wig is not part of.
    heldHalfASecond();
    scene.onContactSeparate(decoyOnBar);
    EXPECT_FALSE(seen.isHairOnHead());
    EXPECT_EQ(seen.hairOnHeadTime(), 0.0f);
}

TEST_F(GameSceneTest, WigDroppedLevelOnTheHeadWinsAndTurnedOnceRoundNever) {
    struct Case {
        float rotation;
        bool wins;
    };
    // Here the real physics makes the contacts. Both wigs look alike when dropped, and only the
    // raw angle of 360 keeps the second from winning.
    for (const Case c : {Case{0, true}, Case{360, false}}) {
        SCOPED_TRACE(c.rotation);
        play([&](TestStage& s) { dropHairOnHead(s, c.rotation); });
        const GameSceneView scene = view();
        int firstOnHead = -1;
        int frame = 0;
        // The frame limit ends the loop for the case that never wins.
        while (!scene.isGameOver() && frame < 5 * FRAMES_PER_SECOND) {
            harness.step();
            ++frame;
            // Only the first landing is noted. If the wig bounces, the count restarts and the span
            // to the catch grows, so the check below holds as a lower bound.
            if (scene.isHairOnHead() && firstOnHead < 0) firstOnHead = frame;
        }
        EXPECT_EQ(scene.isGameOver(), c.wins);
        if (c.wins) {
            // The catch comes in the frame after the one whose time took the sum past one second.
            EXPECT_GT(frame - firstOnHead, FRAMES_PER_SECOND);
        } else {
            // Not for want of landing: the wig lies on the head, turned once round.
            EXPECT_GT(scene.hair()->getPositionY(), scene.ojisan()->getPositionY());
            EXPECT_NEAR(scene.hair()->getRotation(), 360, 3);
        }
    }
}

TEST_F(GameSceneTest, FirstClearSavesTheRecordAndEarnsAPointAndAReplayEarnsNone) {
    Game& game = *Game::getInstance();
    // Both rounds clear the same stage without any touch. The record and the point must stay at 1
    // in the second round while the play count goes on to 2.
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        harness.runScene(Stage001::scene());
        ASSERT_GT(stepUntil([] { return logged("GameScene: stage 1 won"); }), 0);
        // Without this the second round would find the first win's line at once and check the
        // values before its own result.
        engine::clearLogLines();
        EXPECT_EQ(game.stageClearRecord, 1);
        EXPECT_EQ(game.ojisanPoint, 1);
        EXPECT_EQ(game.playCount, play);
        EXPECT_EQ(stored(STAGE_CELAR_RECORD_KEY), 1);
        EXPECT_EQ(stored(OJISAN_POINT_KEY), 1);
        EXPECT_EQ(stored(PLAY_COUNT_KEY), play);
    }
}

TEST_F(GameSceneTest, StageWithoutInputLosesOnceTheWigIsBelowTheScreen) {
    Game& game = *Game::getInstance();
    // The scene is run directly, so the stage number that the result is logged under has to be set
    // by hand.
    game.currentStage = 8;
    harness.runScene(Stage008::scene());
    const GameSceneView scene(
        *static_cast<GameScene*>(harness.director().getRunningScene()->getChildren().front()));
    const int frames = stepUntil([&] { return scene.isGameOver(); });
    ASSERT_GT(frames, 0);
    EXPECT_LT(scene.hair()->getPositionY(), -100);
    EXPECT_TRUE(logged("GameScene: stage 8 lost"));
    EXPECT_EQ(game.stageClearRecord, 0);
    EXPECT_EQ(game.ojisanPoint, 0);
    // A lost play is counted and stored too, although it changes neither the record nor the
    // points.
    EXPECT_EQ(stored(PLAY_COUNT_KEY), 1);

    // Decided once: nothing more happens while the result shows, and touches are not taken.
    harness.tap(scene.ojisan()->getPosition());
    const Vec2 ojisanAt = scene.ojisan()->getPosition();
    // A second decision during these three seconds would raise the stored count to 2.
    harness.step(3 * FRAMES_PER_SECOND);
    EXPECT_EQ(stored(PLAY_COUNT_KEY), 1);
    EXPECT_EQ(scene.ojisan()->getPosition(), ojisanAt);
}

TEST_F(GameSceneTest, SuccessCountAddsAtMostNinetyIconsAndThenChecksTheOutfits) {
    Game& game = *Game::getInstance();
    // 200 points are well over the cap, so the target must come out as 90.
    game.ojisanPoint = 200;
    game.stageClearRecord = 30;  // a replay: the count shows the points as they are
    play()->win();
    const GameSceneView scene = view();
    ASSERT_EQ(scene.rewardTarget(), 90);

    // 90 / 0.4 s at 1/60 s a frame: three a frame.
    ASSERT_GT(stepUntil([&] { return !scene.rewardSprites().empty(); }), 0);
    EXPECT_TRUE(scene.isAddingReward());
    EXPECT_EQ(scene.rewardSprites().size(), 3u);
    // The first frame has brought 3 icons, and the other 87 at three a frame take 29 frames.
    EXPECT_EQ(stepUntil([&] { return !scene.isAddingReward(); }), 29);
    ASSERT_EQ(scene.rewardSprites().size(), 90u);
    const engine::Sprite* last = scene.rewardSprites().back();
    const float rowY = scene.smallOjisanSprite()->getPositionY() - 130;
    // The last icon has index 89. Each icon stands 6 to the right of the one before and one step
    // higher in the drawing order, so later ones overlap earlier ones.
    EXPECT_EQ(last->getPosition(), Vec2(Game::SCREEN_CENTER.x - 265 + 6 * 89, rowY));
    EXPECT_EQ(last->getLocalZOrder(), 3000 + 89);
    // The points would reach further outfits as well, but one check unlocks just one.
    EXPECT_TRUE(game.outfitUnlocked[1]);  // the first locked outfit the points reach
    EXPECT_FALSE(game.outfitUnlocked[2]);
}

}  // namespace
