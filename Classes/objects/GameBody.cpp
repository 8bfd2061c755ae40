#include "objects/GameBody.h"

#include "GameEngine/PEShapeCache.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"

void setGameBodyBitmasks(engine::PhysicsBody* body) {
    body->setCategoryBitmask(1);
    body->setContactTestBitmask(1);
    body->setCollisionBitmask(1);
}

bool setupWigBody(engine::Sprite* wig, const char* picture, float mass, GameObjectTag tag) {
    const engine::SpriteFrame frame = engine::SpriteFrame::fromFile(picture);
    if (!frame) return false;
    wig->setSpriteFrame(frame);
    engine::PhysicsBody* body = PEShapeCache::getInstance()->getPhysicsBodyByName("hair");
    if (!body) return false;
    body->setMass(mass);
    body->setGravityEnable(false);
    setGameBodyBitmasks(body);
    wig->setPhysicsBody(body);
    wig->setTag(tag);
    return true;
}
