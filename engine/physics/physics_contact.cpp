/*
 * Finds the nodes of a touching pair through its shapes each time it is asked, and passes
 * restitution and friction straight through to the library's arbiter, converting its doubles to
 * floats.
 */
#include "engine/physics/physics_contact.h"

#include <chipmunk/chipmunk.h>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"

namespace engine {
namespace {

Node* nodeOf(const PhysicsShape* shape) {
    const PhysicsBody* body = shape ? shape->getBody() : nullptr;
    return body ? body->getNode() : nullptr;
}

}  // namespace

Node* PhysicsContact::getNodeA() const { return nodeOf(shapeA_); }
Node* PhysicsContact::getNodeB() const { return nodeOf(shapeB_); }

float PhysicsContactPreSolve::getRestitution() const {
    return static_cast<float>(cpArbiterGetRestitution(arbiter_));
}

float PhysicsContactPreSolve::getFriction() const {
    return static_cast<float>(cpArbiterGetFriction(arbiter_));
}

void PhysicsContactPreSolve::setRestitution(float restitution) {
    cpArbiterSetRestitution(arbiter_, restitution);
}

void PhysicsContactPreSolve::setFriction(float friction) {
    cpArbiterSetFriction(arbiter_, friction);
}

float PhysicsContactPostSolve::getRestitution() const {
    return static_cast<float>(cpArbiterGetRestitution(arbiter_));
}

float PhysicsContactPostSolve::getFriction() const {
    return static_cast<float>(cpArbiterGetFriction(arbiter_));
}

}  // namespace engine
