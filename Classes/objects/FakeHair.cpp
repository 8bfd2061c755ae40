#include "objects/FakeHair.h"

#include "GameEngine/PEShapeCache.h"
#include "engine/physics/physics_body.h"
#include "objects/GameBody.h"

FakeHair* FakeHair::create(float delay) {
    auto* hair = new FakeHair();
    if (!hair->init() || !hair->setup(delay)) {
        delete hair;
        return nullptr;
    }
    hair->autorelease();
    return hair;
}

bool FakeHair::setup(float delay) {
    delayTime = delay;
    const engine::SpriteFrame frame = engine::SpriteFrame::fromFile("Game/katsura_fake.png");
    if (!frame) return false;
    setSpriteFrame(frame);
    engine::PhysicsBody* body = PEShapeCache::getInstance()->getPhysicsBodyByName("hair");
    if (!body) return false;
    body->setMass(2.0f);
    body->setGravityEnable(false);
    setGameBodyBitmasks(body);
    setPhysicsBody(body);
    setTag(FAKE_HAIR_TAG);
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
