// The wig and the decoy wig: how each is built, and when a decoy drops in.
#include <gtest/gtest.h>

#include "engine/physics/physics_body.h"
#include "objects/FakeHair.h"
#include "tests/support/stage_fixture.h"

namespace {

class WigTest : public StageFixture {};

TEST_F(WigTest, WigAndDecoyShareTheShapeButNotTheWeightOrTheTag) {
    FakeHair* decoy = nullptr;
    play([&](TestStage& s) {
        decoy = FakeHair::create(1);
        s.gameLayer->addChild(decoy);
    });
    const Hair* hair = view().hair();
    engine::PhysicsBody* wig = hair->getPhysicsBody();
    engine::PhysicsBody* fake = decoy->getPhysicsBody();
    EXPECT_EQ(hair->getTag(), 1);
    EXPECT_EQ(decoy->getTag(), 2);
    EXPECT_EQ(wig->getMass(), 1.0f);
    EXPECT_EQ(fake->getMass(), 2.0f);
    for (engine::PhysicsBody* body : {wig, fake}) {
        EXPECT_TRUE(body->isDynamic());
        EXPECT_FALSE(body->isGravityEnabled());
        EXPECT_EQ(body->getCategoryBitmask(), 1);
        EXPECT_EQ(body->getCollisionBitmask(), 1);
        EXPECT_EQ(body->getContactTestBitmask(), 1);
    }
    EXPECT_FALSE(decoy->isVisible());
}

TEST_F(WigTest, DecoyDropsInTheFirstFrameItsDelayRunsOut) {
    struct Case {
        float delay;
        int hiddenFrames;  // frames of the running stage in which it is still hidden and weightless
    };
    for (const Case c : {Case{0, 0}, Case{0.51f, 30}, Case{-1, 600}}) {
        SCOPED_TRACE(c.delay);
        FakeHair* decoy = nullptr;
        play([&](TestStage& s) {
            decoy = FakeHair::create(c.delay);
            decoy->setPosition(320, 900);
            s.gameLayer->addChild(decoy);
        });
        for (int frame = 1; frame <= c.hiddenFrames; ++frame) {
            harness.step();
            ASSERT_FALSE(decoy->isVisible()) << frame;
            ASSERT_FALSE(decoy->getPhysicsBody()->isGravityEnabled()) << frame;
        }
        EXPECT_EQ(decoy->getPositionY(), 900);
        if (c.delay < 0) continue;
        harness.step();
        EXPECT_TRUE(decoy->isVisible());
        harness.step();
        EXPECT_LT(decoy->getPositionY(), 900);
    }
}

}  // namespace
