/*
 * Builds a bar sprite and a hidden pivot sprite under one node and joins their two bodies with a
 * pin joint at the node's position. setup makes the bodies and the first joint, and each later
 * setPosition replaces that joint. A hit reported through collideWithHair starts the countdown in
 * update, which frees a locked bar to turn. A bar left without a body gets no joint, and the
 * setters for speed, gravity and mass then do nothing.
 */
#include "objects/RotateBlock.h"

#include "GameEngine/NodeFactory.h"
#include "GameEngine/PEShapeCache.h"
#include "engine/base/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/sprite.h"
#include "objects/GameBody.h"

namespace {

constexpr int PIVOT_Z = 2000;

// The catalogue body of each bar picture; any other picture has none.
std::string barBodyName(const std::string& picture) {
    if (picture == "Game/game_gimmick.png") return "game_gimmick";
    if (picture == "Game/game_gimmick_200.png") return "game_gimmick_200";
    if (picture == "Game/game_gimmick_300.png") return "game_gimmick_300";
    return "";
}

}  // namespace

RotateBlock* RotateBlock::create(const std::string& picture, float lockTime, engine::PhysicsWorld* world) {
    return createObject<RotateBlock>(picture, lockTime, world);
}

bool RotateBlock::setup(const std::string& picture, float lockTime, engine::PhysicsWorld* physicsWorld) {
    rotateLockTime = lockTime;
    isHit = false;
    world = physicsWorld;

    pivotSprite = engine::Sprite::create("Game/evaluate_img.png");
    blockSprite = engine::Sprite::create(picture);
    addChild(pivotSprite, PIVOT_Z);
    pivotSprite->setVisible(false);
    engine::PhysicsBody* pivotBody = engine::PhysicsBody::createCircle(1.0f, engine::PhysicsMaterial{}, {0, 0});
    pivotBody->setDynamic(false);
    pivotBody->setRotationEnable(true);
    setGameBodyBitmasks(pivotBody);
    pivotSprite->setPhysicsBody(pivotBody);

    placeBarByAnchor();
    addChild(blockSprite);
    blockSprite->setTag(ROTATE_BLOCK_BAR_TAG);
    // Without its picture (logged) the bar cannot be placed by its anchor, and without its body
    // it cannot turn: either way the stage plays without it, neither drawn nor solid.
    if (!blockSprite->getTexture()) return true;
    engine::PhysicsBody* bar = PEShapeCache::getInstance()->getPhysicsBodyByName(barBodyName(picture));
    if (!bar) {
        engine::log("RotateBlock: no body for %s; the stage plays without this bar", picture.c_str());
        blockSprite->setVisible(false);
        return true;
    }
    bar->setMass(1.0f);
    // A zero or negative lock time leaves the bar free to turn from the start.
    if (lockTime > 0) bar->setRotationEnable(false);
    bar->setGravityEnable(false);
    bar->setLinearDamping(1.0f);
    setGameBodyBitmasks(bar);
    blockSprite->setPhysicsBody(bar);
    // The pin reads the body from the sprite, so the body has to be attached first.
    pin();
    scheduleUpdate();
    return true;
}

void RotateBlock::collideWithHair() { isHit = true; }

void RotateBlock::setAnchorPoint(const engine::Vec2& anchor) {
    blockAnchor = anchor;
    placeBarByAnchor();
}

// Shifts the bar so that its anchor point lands on the node's origin. A bar 200 wide with anchor x
// 0 moves by (0.5 - 0) * 200 = 100, which puts its left end on the pivot; anchor 0.5 moves
// nothing.
void RotateBlock::placeBarByAnchor() {
    const engine::Size& size = blockSprite->getContentSize();
    blockSprite->setPosition(static_cast<float>((0.5 - double(blockAnchor.x)) * double(size.width)),
                             static_cast<float>((0.5 - double(blockAnchor.y)) * double(size.height)));
}

void RotateBlock::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    // The pin needs the bar, which setup builds.
    if (blockSprite) pin();
}

void RotateBlock::pin() {
    // The old joint has to leave the world first, or the bar would be held at two points.
    if (pinJoint && world) world->removeJoint(pinJoint.get());
    pinJoint = nullptr;
    engine::PhysicsBody* pivotBody = pivotSprite->getPhysicsBody();
    engine::PhysicsBody* barBody = blockSprite->getPhysicsBody();
    if (!barBody || !world) return;
    // The joint is built at a world point. Without a parent, as during create, the node's own
    // position stands in, so place the block again once it has a parent.
    const engine::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    pinJoint = engine::PhysicsJointPin::construct(pivotBody, barBody, at);
    // The pivot's circle lies inside the bar at the pin, and colliding they would push each other
    // apart.
    pinJoint->setCollisionEnable(false);
    world->addJoint(pinJoint.get());
}

void RotateBlock::setAngularVelocity(float velocity) {
    if (engine::PhysicsBody* bar = blockSprite->getPhysicsBody()) bar->setAngularVelocity(velocity);
}

void RotateBlock::setGravityEnable(bool enable) {
    if (engine::PhysicsBody* bar = blockSprite->getPhysicsBody()) bar->setGravityEnable(enable);
}

void RotateBlock::setMass(float mass) {
    if (engine::PhysicsBody* bar = blockSprite->getPhysicsBody()) bar->setMass(mass);
}

// Time runs only after the first hit and goes on when the wig has left. With a lock of 1 second
// and frames of 0.25, the fourth frame reaches 0 and the fifth, at -0.25, frees the bar; from then
// on the negative time ends the method at once.
void RotateBlock::update(float dt) {
    if (!isHit || rotateLockTime < 0) return;
    rotateLockTime -= dt;
    if (rotateLockTime < 0) {
        if (engine::PhysicsBody* bar = blockSprite->getPhysicsBody()) bar->setRotationEnable(true);
    }
}
