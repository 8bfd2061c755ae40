// Keeping a body and its node in step. The node's world transform is the truth game code
// writes; the body's state (in double precision) is the truth the simulation writes. Each
// side is copied to the other only when it changed, so a body at rest is never nudged by
// rounding on the way through the node's floats.
#include <chipmunk/chipmunk.h>

#include "engine/physics/physics_angle.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

struct WorldPose {
    cpVect position;
    double angle;
};

bool sameTransform(const AffineTransform& l, const AffineTransform& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

AffineTransform worldTransformOfParent(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
}

// Rotations add up through the ancestors; summing them (rather than reading the angle back
// out of the matrix) keeps a turned-through-360 node at 360.
double worldRotationOfParent(const Node* node) {
    double degrees = 0;
    for (const Node* p = node->getParent(); p; p = p->getParent()) degrees += p->getRotation();
    return degrees;
}

WorldPose poseOfNode(const Node* node, const AffineTransform& parentToWorld) {
    const Vec2 p = parentToWorld.apply(node->getPosition());
    return {cpv(p.x, p.y), physicsAngleFromRotation(worldRotationOfParent(node) + node->getRotation())};
}

}  // namespace

// Each call below takes the parent's world transform once and hands it on: it walks every
// ancestor, and the sync runs for every body every step.

bool PhysicsBody::nodeMovedSinceSync(const AffineTransform& parentToWorld) const {
    return !synced_ || node_->getPosition() != syncedPosition_ || node_->getRotation() != syncedRotation_ ||
           !sameTransform(parentToWorld, syncedParentTransform_);
}

void PhysicsBody::rememberNodeState(const AffineTransform& parentToWorld) {
    synced_ = true;
    syncedPosition_ = node_->getPosition();
    syncedRotation_ = node_->getRotation();
    syncedParentTransform_ = parentToWorld;
}

void PhysicsBody::placeAtNode() {
    if (node_) placeAtNode(worldTransformOfParent(node_));
}

void PhysicsBody::placeAtNode(const AffineTransform& parentToWorld) {
    const WorldPose pose = poseOfNode(node_, parentToWorld);
    cpBodySetPosition(body_, pose.position);
    cpBodySetAngle(body_, pose.angle);
    rememberNodeState(parentToWorld);
}

void PhysicsBody::followNode(float dt) {
    if (!node_) return;
    const AffineTransform parent = worldTransformOfParent(node_);
    if (!nodeMovedSinceSync(parent)) {
        if (!dynamic_) {
            cpBodySetVelocity(body_, cpvzero);
            cpBodySetAngularVelocity(body_, 0);
        }
        return;
    }
    if (dynamic_ || !synced_ || dt <= 0) {
        placeAtNode(parent);
        return;
    }
    // Moved by game code: travel there during the step, so the contacts see the motion.
    const WorldPose pose = poseOfNode(node_, parent);
    cpBodySetVelocity(body_, cpvmult(cpvsub(pose.position, cpBodyGetPosition(body_)), 1.0 / dt));
    cpBodySetAngularVelocity(body_, (pose.angle - cpBodyGetAngle(body_)) / dt);
}

void PhysicsBody::writeBackToNode() {
    if (!node_) return;
    const AffineTransform parent = worldTransformOfParent(node_);
    if (!dynamic_) {
        // Land exactly on the node, whatever the integration rounded.
        if (nodeMovedSinceSync(parent)) placeAtNode(parent);
        return;
    }
    const cpVect p = cpBodyGetPosition(body_);
    const Vec2 local = parent.inverse().apply({static_cast<float>(p.x), static_cast<float>(p.y)});
    node_->setPosition(local);
    node_->setRotation(static_cast<float>(rotationFromPhysicsAngle(cpBodyGetAngle(body_)) -
                                          worldRotationOfParent(node_)));
    rememberNodeState(parent);
}

}  // namespace engine
