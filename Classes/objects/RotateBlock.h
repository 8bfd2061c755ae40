#pragma once
// A bar pinned at one point of itself to an invisible fixed pivot. The bar is a weightless
// dynamic body: it turns when something hits it (after its lock time, if it has one) and
// swings under gravity once a wig has left it. The whole block is turned with the node's
// rotation; the pin is rebuilt wherever the block is placed.
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_joint_pin.h"
#include "engine/scene/node.h"

namespace engine {
class PhysicsWorld;
class Sprite;
}  // namespace engine

class RotateBlock : public engine::Node {
public:
    static RotateBlock* create(const std::string& picture, float lockTime, engine::PhysicsWorld* world);
    bool setup(const std::string& picture, float lockTime, engine::PhysicsWorld* world);

    // A wig or decoy began touching the bar.
    void collideWithHair();
    // Which point of the bar (fractions of its size) sits on the pivot. The joint stays where
    // it was built, so set it before the position.
    void setAnchorPoint(const engine::Vec2& anchor);
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setAngularVelocity(float velocity);
    void setGravityEnable(bool enable);
    void setMass(float mass);
    void update(float dt) override;

    engine::RefPtr<engine::PhysicsJointPin> pinJoint;
    engine::PhysicsWorld* world = nullptr;
    engine::Sprite* blockSprite = nullptr;
    engine::Sprite* pivotSprite = nullptr;
    engine::Vec2 blockAnchor{0.5f, 0.5f};
    bool isHit = false;
    float rotateLockTime = 0;

protected:
    RotateBlock() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

private:
    void placeBarByAnchor();
    void pin();
};
