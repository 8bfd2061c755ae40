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

// Rotations add up through the ancestors; summing them (rather than reading the angle back
// out of the matrix) keeps a turned-through-360 node at 360.
double rotationThrough(const Node* ancestor) {
    double degrees = 0;
    for (const Node* p = ancestor; p; p = p->getParent()) degrees += p->getRotation();
    return degrees;
}

WorldPose poseOfNode(const Node* node, const AffineTransform& parentToWorld, double parentRotation) {
    const Vec2 p = parentToWorld.apply(node->getPosition());
    return {cpv(p.x, p.y), physicsAngleFromRotation(parentRotation + node->getRotation())};
}

}  // namespace

// The sync runs for every body twice a step, and the parent's pose walks every ancestor; most
// parents keep still, so the pose is worked out again only when a node from the parent up has
// changed its transform or its parent. Unchanged inputs give the very same numbers, so the
// kept pose is exactly the one a fresh walk would give.
const PhysicsBody::ParentPose& PhysicsBody::parentPose() {
    const Node* parent = node_->getParent();
    if (parentPoseKnown_ && parentPoseOf_ == parent &&
        (!parent || parent->isWorldTransformUnchangedSince(parentPoseMoment_)))
        return parentPose_;
    parentPose_.toWorld = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    parentPose_.fromWorld = parentPose_.toWorld.inverse();
    parentPose_.rotation = rotationThrough(parent);
    parentPoseOf_ = parent;
    parentPoseMoment_ = Node::transformClock();
    parentPoseKnown_ = true;
    return parentPose_;
}

bool PhysicsBody::nodeMovedSinceSync(const ParentPose& parent) const {
    return !synced_ || node_->getPosition() != syncedPosition_ || node_->getRotation() != syncedRotation_ ||
           !sameTransform(parent.toWorld, syncedParentTransform_);
}

void PhysicsBody::rememberNodeState(const ParentPose& parent) {
    synced_ = true;
    syncedPosition_ = node_->getPosition();
    syncedRotation_ = node_->getRotation();
    syncedParentTransform_ = parent.toWorld;
}

void PhysicsBody::placeAtNode() {
    if (node_) placeAtNode(parentPose());
}

void PhysicsBody::placeAtNode(const ParentPose& parent) {
    const WorldPose pose = poseOfNode(node_, parent.toWorld, parent.rotation);
    cpBodySetPosition(body_, pose.position);
    cpBodySetAngle(body_, pose.angle);
    rememberNodeState(parent);
}

void PhysicsBody::followNode(float dt) {
    if (!node_) return;
    const ParentPose& parent = parentPose();
    if (!nodeMovedSinceSync(parent)) {
        // A still body stays still; the library's setters wake and check the body, so they
        // are called only when there is a velocity to drop.
        if (!dynamic_ && (!cpveql(cpBodyGetVelocity(body_), cpvzero) || cpBodyGetAngularVelocity(body_) != 0)) {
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
    const WorldPose pose = poseOfNode(node_, parent.toWorld, parent.rotation);
    cpBodySetVelocity(body_, cpvmult(cpvsub(pose.position, cpBodyGetPosition(body_)), 1.0 / dt));
    cpBodySetAngularVelocity(body_, (pose.angle - cpBodyGetAngle(body_)) / dt);
}

void PhysicsBody::writeBackToNode() {
    if (!node_) return;
    const ParentPose& parent = parentPose();
    if (!dynamic_) {
        // Land exactly on the node, whatever the integration rounded.
        if (nodeMovedSinceSync(parent)) placeAtNode(parent);
        return;
    }
    const cpVect p = cpBodyGetPosition(body_);
    const Vec2 local = parent.fromWorld.apply({static_cast<float>(p.x), static_cast<float>(p.y)});
    node_->setPosition(local);
    node_->setRotation(static_cast<float>(rotationFromPhysicsAngle(cpBodyGetAngle(body_)) - parent.rotation));
    rememberNodeState(parent);
}

}  // namespace engine
