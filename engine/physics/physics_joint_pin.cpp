#include "engine/physics/physics_joint_pin.h"

#include <chipmunk/chipmunk.h>

#include "engine/base/log.h"

namespace engine {

PhysicsJointPin::PhysicsJointPin(PhysicsBody* bodyA, PhysicsBody* bodyB, Vec2 anchor)
    : bodyA_(bodyA), bodyB_(bodyB) {
    // The anchor is remembered in each body's own space, so both must stand where their
    // nodes are before it is measured.
    bodyA->placeAtNode();
    bodyB->placeAtNode();
    constraint_ = cpPivotJointNew(bodyA->cpHandle(), bodyB->cpHandle(), cpv(anchor.x, anchor.y));
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* bodyA, PhysicsBody* bodyB, Vec2 anchor) {
    if (!bodyA || !bodyB || bodyA == bodyB) {
        log("PhysicsJointPin: a pin joint needs two different bodies");
        return nullptr;
    }
    auto* joint = new PhysicsJointPin(bodyA, bodyB, anchor);
    joint->autorelease();
    return joint;
}

PhysicsJointPin::~PhysicsJointPin() {
    cpConstraintFree(constraint_);
}

void PhysicsJointPin::setCollisionEnable(bool enable) {
    collisionEnabled_ = enable;
    cpConstraintSetCollideBodies(constraint_, enable);
}

}  // namespace engine
