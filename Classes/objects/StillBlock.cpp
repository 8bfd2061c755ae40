#include "objects/StillBlock.h"

#include "GameEngine/NodeFactory.h"
#include "engine/physics/physics_body.h"
#include "objects/GameBody.h"

bool setupFixedBar(engine::Sprite* bar, const std::string& picture, GameObjectTag tag) {
    bar->setTag(tag);
    const engine::SpriteFrame frame = engine::SpriteFrame::fromFile(picture);
    // The picture gives the bar its size: without it (logged) the bar is left out of play as
    // well as off the screen, so nothing unseen stops the wig.
    if (!frame) return true;
    bar->setSpriteFrame(frame);
    const engine::PhysicsMaterial material{2000, 0, 0};
    engine::PhysicsBody* body =
        engine::PhysicsBody::createEdgeBox(bar->getContentSize(), material, 1.0f, {0, 0});
    body->setGravityEnable(false);
    body->setDynamic(false);
    setGameBodyBitmasks(body);
    bar->setPhysicsBody(body);
    return true;
}

StillBlock* StillBlock::create(const std::string& picture) { return createObject<StillBlock>(picture); }

bool StillBlock::setup(const std::string& picture) { return setupFixedBar(this, picture, STILL_BLOCK_TAG); }
