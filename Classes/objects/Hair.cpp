#include "objects/Hair.h"

#include "GameEngine/PEShapeCache.h"
#include "engine/physics/physics_body.h"
#include "objects/GameBody.h"

Hair* Hair::create() {
    auto* hair = new Hair();
    if (!hair->init() || !hair->setup()) {
        delete hair;
        return nullptr;
    }
    hair->autorelease();
    return hair;
}

bool Hair::setup() {
    const engine::SpriteFrame frame = engine::SpriteFrame::fromFile("Game/katsura.png");
    if (!frame) return false;
    setSpriteFrame(frame);
    engine::PhysicsBody* body = PEShapeCache::getInstance()->getPhysicsBodyByName("hair");
    if (!body) return false;
    body->setMass(1.0f);
    body->setGravityEnable(false);
    setGameBodyBitmasks(body);
    setPhysicsBody(body);
    setTag(HAIR_TAG);
    return true;
}
