// The three kinds of bar as the stage uses them: what starts a disappearing bar's countdown and
// how it goes, a rotating bar's lock after the first touch, and its swing once a wig has left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_world.h"
#include "objects/DisappearBlock.h"
#include "objects/FakeHair.h"
#include "objects/RotateBlock.h"
#include "objects/StillBlock.h"
#include "tests/support/stage_fixture.h"

namespace {

using engine::Vec2;

// The picture decides whether a rotating bar gets a body at all, as the test with another picture
// shows. This one is 300 wide, which the distances below rely on.
constexpr const char* BAR_300 = "Game/game_gimmick_300.png";
const Vec2 BAR_AT(320, 700);

class BlocksTest : public StageFixture {
protected:
    // Needs a node whose body has at least one shape. The pointer is borrowed from the body and
    // lasts no longer than it.
    static engine::PhysicsShape* shapeOf(const engine::Node* node) {
        return node->getPhysicsBody()->getShapes().front().get();
    }

    // A wig released above the bar's right part.
    static void dropHairOnto(TestStage& scene, Vec2 at) {
        // The wig starts 40 above the given point, so it has to fall before it can touch; pass an
        // offset from the bar's centre to load one arm.
        scene.hair->setPosition(at + Vec2(0, 40));
        scene.gameStart();
    }
};

// The contacts are built by hand and passed straight to the stage, so no frame is stepped and
// positions don't matter. Each partner is tried as the first and as the second shape, since the
// physics world promises no order.
TEST_F(BlocksTest, DisappearingBarStartsItsCountdownOnAnyBodysTouch) {
    DisappearBlock* block = nullptr;
    RotateBlock* rotating = nullptr;
    FakeHair* decoy = nullptr;
    StillBlock* still = nullptr;
    GameScene& scene = *play([&](TestStage& s) {
        block = DisappearBlock::create(BAR_300, 1);
        s.gameLayer->addChild(block);
        rotating = RotateBlock::create(BAR_300, 0, s.physicsWorld);
        s.gameLayer->addChild(rotating);
        decoy = FakeHair::create(-1);
        s.gameLayer->addChild(decoy);
        still = StillBlock::create(BAR_300);
        s.gameLayer->addChild(still);
    });
    // The rotating bar is represented by its blockSprite, the node that carries the body.
    for (const engine::Node* other : std::initializer_list<const engine::Node*>{
             view().hair(), decoy, view().ojisan(), still, rotating->blockSprite}) {
        SCOPED_TRACE(other->getTag());
        for (bool blockFirst : {true, false}) {
            // Cleared for each contact, or the first one would make the remaining checks pass.
            block->isCollided = false;
            engine::PhysicsContact contact = blockFirst ? engine::PhysicsContact(shapeOf(block), shapeOf(other))
                                                        : engine::PhysicsContact(shapeOf(other), shapeOf(block));
            EXPECT_TRUE(scene.onContactBegin(contact));
            EXPECT_TRUE(block->isCollided);
        }
    }
}

// The order is: touch in one frame, the fade action starts in the next, and opacity drops in the
// one after. A countdown of zero still does not start the fade in the frame of the touch.
TEST_F(BlocksTest, DisappearingBarWithTimeZeroFadesFromTheFrameAfterItsFirstTouch) {
    DisappearBlock* block = nullptr;
    play([&](TestStage& s) {
        block = DisappearBlock::create(BAR_300, 0);
        block->setPosition(BAR_AT);
        s.gameLayer->addChild(block);
        dropHairOnto(s, BAR_AT);
    });
    const int touched = stepUntil([&] { return block->isCollided; });
    ASSERT_GT(touched, 0);
    EXPECT_EQ(block->getNumberOfRunningActions(), 0u);
    harness.step();
    EXPECT_EQ(block->getNumberOfRunningActions(), 1u);
    harness.step();
    EXPECT_LT(block->getOpacity(), 255);
    EXPECT_EQ(block->getPosition(), BAR_AT);
    harness.step(30);
    EXPECT_EQ(block->getOpacity(), 0);
    // At the end the bar is moved far off the stage as well as made transparent, so it can no
    // longer carry anything.
    EXPECT_EQ(block->getPosition(), Vec2(-2000, 4000));
    // Its body went with it: the wig falls on.
    harness.step(60);
    // With the bar at 700, the wig must have fallen below 600, well past where it had rested.
    EXPECT_LT(view().hair()->getPositionY(), BAR_AT.y - 100);
}

// At 60 frames a second a lock of 0.4 seconds is 24 frames, during which the rotation must stay
// exactly 0. A lock of 0 skips that loop, and the bar may turn at once.
TEST_F(BlocksTest, LockedRotatingBarTurnsOnlyOnceItsLockTimeAfterTheFirstTouchHasPassed) {
    struct Case {
        float lockTime;
        int lockedFrames;  // frames after the first touch in which the bar still may not turn
    };
    for (const Case c : {Case{0, 0}, Case{0.4f, 24}}) {
        SCOPED_TRACE(c.lockTime);
        RotateBlock* block = nullptr;
        play([&](TestStage& s) {
            block = RotateBlock::create(BAR_300, c.lockTime, s.physicsWorld);
            block->setPosition(BAR_AT);
            s.gameLayer->addChild(block);
            // 110 right of the centre is still on the 300 wide bar, whose arm reaches 150, and far
            // enough out to tip it.
            dropHairOnto(s, BAR_AT + Vec2(110, 0));
        });
        ASSERT_GT(stepUntil([&] { return block->isHit; }), 0);
        for (int frame = 1; frame <= c.lockedFrames; ++frame) {
            harness.step();
            ASSERT_EQ(block->blockSprite->getRotation(), 0) << "turned in frame " << frame;
        }
        harness.step(20);
        // The wig's weight on the right arm turns it clockwise.
        EXPECT_GT(block->blockSprite->getRotation(), 1);
        // The pin lets the bar turn but not move, so the body's centre stays within half a unit of
        // where it was placed.
        const Vec2 centre = block->blockSprite->getPhysicsBody()->getPosition();
        EXPECT_NEAR(centre.x, BAR_AT.x, 0.5);
        EXPECT_NEAR(centre.y, BAR_AT.y, 0.5);
    }
}

// A wig's touch sets isHit and leaves gravity off; gravity comes on only when the wig separates.
// The still bar goes through the same two calls first and must cause neither.
TEST_F(BlocksTest, RotatingBarIsHitByEitherWigAndSwingsUnderGravityOnceOneLeavesIt) {
    RotateBlock* block = nullptr;
    StillBlock* still = nullptr;
    FakeHair* decoy = nullptr;
    GameScene& scene = *play([&](TestStage& s) {
        block = RotateBlock::create(BAR_300, 0, s.physicsWorld);
        s.gameLayer->addChild(block);
        still = StillBlock::create(BAR_300);
        s.gameLayer->addChild(still);
        decoy = FakeHair::create(-1);
        s.gameLayer->addChild(decoy);
    });
    engine::PhysicsBody* bar = block->blockSprite->getPhysicsBody();
    engine::PhysicsContact stillOnBar(shapeOf(still), shapeOf(block->blockSprite));
    EXPECT_TRUE(scene.onContactBegin(stillOnBar));
    scene.onContactSeparate(stillOnBar);
    EXPECT_FALSE(block->isHit);
    EXPECT_FALSE(bar->isGravityEnabled());
    for (const engine::Node* wig : std::initializer_list<const engine::Node*>{view().hair(), decoy}) {
        SCOPED_TRACE(wig->getTag());
        // Both marks are put back so that the decoy has to set them itself, not inherit them from
        // the real wig.
        block->isHit = false;
        bar->setGravityEnable(false);
        engine::PhysicsContact contact(shapeOf(wig), shapeOf(block->blockSprite));
        EXPECT_TRUE(scene.onContactBegin(contact));
        EXPECT_TRUE(block->isHit);
        EXPECT_FALSE(bar->isGravityEnabled());
        // The shapes are swapped compared with the touch, so the separation is checked in the
        // other order too.
        engine::PhysicsContact left(shapeOf(block->blockSprite), shapeOf(wig));
        scene.onContactSeparate(left);
        EXPECT_TRUE(bar->isGravityEnabled());
    }
}

// The anchor is at 0.3 of the width and the bar's middle at 0.5, so the middle lies 0.2 times 300,
// or 60, to the right of the pin.
TEST_F(BlocksTest, RotatingBarPinnedOffCentreHangsFromItsAnchorPoint) {
    RotateBlock* block = nullptr;
    play([&](TestStage& s) {
        block = RotateBlock::create(BAR_300, 0, s.physicsWorld);
        block->setAnchorPoint({0.3f, 0.5f});
        block->setPosition(BAR_AT);
        // Gravity is switched on by hand, as no wig touches and leaves this bar.
        block->setGravityEnable(true);
        s.gameLayer->addChild(block);
    });
    EXPECT_NEAR(block->blockSprite->getPositionX(), 60, 1e-3);
    EXPECT_EQ(block->blockSprite->getPositionY(), 0);
    // It swings down about the pin, through the point straight below it, and the pin holds.
    float lowest = BAR_AT.y;
    // 180 frames are three seconds, time enough to pass the lowest point, where the centre is at
    // 700 - 60 = 640. In each frame the centre must stay on the circle of radius 60 about the pin.
    for (int frame = 0; frame < 180; ++frame) {
        harness.step();
        const Vec2 centre = block->blockSprite->getPhysicsBody()->getPosition();
        ASSERT_NEAR(std::hypot(centre.x - BAR_AT.x, centre.y - BAR_AT.y), 60, 1) << frame;
        lowest = std::min(lowest, centre.y);
    }
    EXPECT_NEAR(lowest, BAR_AT.y - 60, 1);
}

TEST_F(BlocksTest, RotatingBlockWithAnotherPictureHasNoBarBody) {
    RotateBlock* block = nullptr;
    play([&](TestStage& s) {
        block = RotateBlock::create("Game/katsura.png", 0, s.physicsWorld);
        block->setPosition(BAR_AT);
        s.gameLayer->addChild(block);
    });
    EXPECT_EQ(block->blockSprite->getPhysicsBody(), nullptr);
    EXPECT_EQ(block->pinJoint.get(), nullptr);
    // Without a body and a joint the block still has to get through its frame updates.
    harness.step(10);
}

// The wig is released at 740 and has two seconds to settle. Ending between 700 and 740 means that
// it fell, and that the static bar stopped it.
TEST_F(BlocksTest, StillBarHoldsTheWigWhereItLands) {
    play([&](TestStage& s) {
        StillBlock* bar = StillBlock::create(BAR_300);
        bar->setPosition(BAR_AT);
        s.gameLayer->addChild(bar);
        EXPECT_FALSE(bar->getPhysicsBody()->isDynamic());
        EXPECT_EQ(bar->getTag(), 3);
        dropHairOnto(s, BAR_AT);
    });
    harness.step(120);
    EXPECT_GT(view().hair()->getPositionY(), BAR_AT.y);
    EXPECT_LT(view().hair()->getPositionY(), BAR_AT.y + 40);
}

}  // namespace
