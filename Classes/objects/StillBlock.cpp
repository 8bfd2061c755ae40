#include "objects/StillBlock.h"

#include "engine/physics/physics_body.h"
#include "objects/GameBody.h"

engine::PhysicsBody* createFixedBarBody(const engine::Size& size) {
    const engine::PhysicsMaterial material{2000, 0, 0};
    engine::PhysicsBody* body = engine::PhysicsBody::createEdgeBox(size, material, 1.0f, {0, 0});
    body->setGravityEnable(false);
    body->setDynamic(false);
    setGameBodyBitmasks(body);
    return body;
}

StillBlock* StillBlock::create(const std::string& picture) {
    auto* block = new StillBlock();
    if (!block->init() || !block->setup(picture)) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

bool StillBlock::setup(const std::string& picture) {
    const engine::SpriteFrame frame = engine::SpriteFrame::fromFile(picture);
    if (!frame) return false;
    setSpriteFrame(frame);
    setPhysicsBody(createFixedBarBody(getContentSize()));
    setTag(STILL_BLOCK_TAG);
    return true;
}
