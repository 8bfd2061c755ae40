#include "objects/FakeHair.h"

#include "GameEngine/NodeFactory.h"
#include "engine/physics/physics_body.h"
#include "objects/GameBody.h"

FakeHair* FakeHair::create(float delay) { return createObject<FakeHair>(delay); }

bool FakeHair::setup(float delay) {
    delayTime = delay;
    if (!setupWigBody(this, "Game/katsura_fake.png", 2.0f, FAKE_HAIR_TAG)) return false;
    setVisible(false);
    scheduleUpdate();
    return true;
}

void FakeHair::update(float dt) {
    // A negative delay never runs out: such a decoy stays hidden for good.
    if (delayTime < 0) return;
    delayTime -= dt;
    if (delayTime < 0) {
        getPhysicsBody()->setGravityEnable(true);
        setVisible(true);
    }
}
