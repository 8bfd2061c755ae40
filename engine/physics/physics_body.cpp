/*
 * Wraps a Chipmunk body and keeps the wanted mass, moment, type and collision masks in its own
 * fields. Setters change a field and then push the result to the library through applyMass,
 * applyType or applyFilter, which substitute or hold back what Chipmunk would not take. The body's
 * user data leads back to this object, which integrateVelocity relies on in every step. Whether
 * the body is in a world is asked of Chipmunk itself, through simulatingWorld.
 */
#include "engine/physics/physics_body.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

PhysicsBody::PhysicsBody(float mass, float moment) : body_(cpBodyNew(0, 0)), mass_(mass), moment_(moment) {
    cpBodySetUserData(body_, this);
    cpBodySetVelocityUpdateFunc(body_, &PhysicsBody::integrateVelocity);
    applyMass();
}

PhysicsBody* PhysicsBody::create(float mass, float moment) {
    auto* body = new PhysicsBody(mass, moment);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createWithShape(PhysicsShape* shape) {
    // Starts at zero so that addShape's sums are the shape's own mass and moment.
    PhysicsBody* body = create(0, 0);
    if (shape) body->addShape(shape);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, Vec2 offset) {
    return createWithShape(PhysicsShape::createCircle(radius, material, offset));
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        Vec2 offset) {
    return createWithShape(PhysicsShape::createPolygon(points, count, material, offset));
}

PhysicsBody* PhysicsBody::createEdgeBox(Size size, const PhysicsMaterial& material, float borderWidth,
                                        Vec2 offset) {
    return createWithShape(PhysicsShape::createEdgeBox(size, material, borderWidth, offset));
}

PhysicsBody::~PhysicsBody() {
    for (const auto& shape : shapes_) {
        // The shape may outlive this body through other references, so its pieces must not keep a
        // pointer to the freed one. Chipmunk refuses this change for a shape still in a space, so
        // the body must have left the world before.
        for (cpShape* piece : shape->pieces()) cpShapeSetBody(piece, nullptr);
        shape->body_ = nullptr;
    }
    cpBodyFree(body_);
}

void PhysicsBody::setNode(Node* node) {
    node_ = node;
    synced_ = false;
    parentPoseKnown_ = false;
}

void PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment) {
    // A shape belongs to one body at most; adding it again, even to the same body, does nothing.
    if (!shape || shape->body_) return;
    shapes_.emplace_back(shape);
    shape->body_ = this;
    for (cpShape* piece : shape->pieces()) cpShapeSetBody(piece, body_);
    shape->applyFilter(categoryBitmask_, collisionBitmask_);
    if (addMassAndMoment) {
        mass_ += shape->getMass();
        moment_ += shape->getMoment();
        applyMass();
    }
    // Last, because Chipmunk does not let a shape change its body once it is in a space.
    if (PhysicsWorld* world = simulatingWorld()) world->addShapeOfBody(shape);
}

PhysicsWorld* PhysicsBody::simulatingWorld() const {
    cpSpace* space = cpBodyGetSpace(body_);
    return space ? static_cast<PhysicsWorld*>(cpSpaceGetUserData(space)) : nullptr;
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic_ == dynamic) return;
    dynamic_ = dynamic;
    if (PhysicsWorld* world = simulatingWorld()) {
        // Chipmunk forbids a change of type during a step. applyType reads dynamic_ when it runs,
        // so after several changes the latest counts.
        world->whenUnlocked(this, [](PhysicsWorld&, Ref* body) { static_cast<PhysicsBody*>(body)->applyType(); });
    } else {
        applyType();
    }
}

void PhysicsBody::applyType() {
    // Non-dynamic bodies are kinematic: infinitely heavy, moved only by the velocity we give
    // them. Changing the type drops the velocity, so the body stays where it is.
    cpBodySetType(body_, dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    // Chipmunk resets mass and moment when a body becomes dynamic, so they are set again.
    applyMass();
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    // The infinite moment set by applyMass keeps torques from turning the body but would not stop
    // a spin it already has.
    if (!enable && dynamic_) cpBodySetAngularVelocity(body_, 0);
    applyMass();
}

void PhysicsBody::setMass(float mass) {
    mass_ = mass;
    applyMass();
}

void PhysicsBody::applyMass() {
    // The library takes mass and moment only for dynamic bodies, and only positive ones; a
    // body built from odd data still simulates, with what it cannot have held fixed.
    if (!dynamic_) return;
    const bool massUsable = mass_ > 0 && std::isfinite(mass_);
    const bool momentUsable = moment_ > 0 && std::isfinite(moment_);
    // Reported once per body, and not before it has a shape, since the factories begin with zero
    // mass.
    if ((!massUsable || !momentUsable) && !reportedUnsimulatable_ && !shapes_.empty()) {
        reportedUnsimulatable_ = true;
        log("PhysicsBody: mass %g and moment %g cannot both be simulated; using mass 1 and no rotation "
            "where they fail", mass_, moment_);
    }
    // Each value falls back alone: mass 0 with moment 50 gives mass 1 and still turns with moment
    // 50.
    cpBodySetMass(body_, massUsable ? mass_ : 1.0);
    cpBodySetMoment(body_, rotationEnabled_ && momentUsable ? moment_ : INFINITY);
}

void PhysicsBody::setVelocity(Vec2 velocity) {
    cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const {
    const cpVect v = cpBodyGetVelocity(body_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setAngularVelocity(float velocity) {
    // A kinematic body takes the spin even with rotation disabled.
    if (!rotationEnabled_ && dynamic_) return;
    cpBodySetAngularVelocity(body_, velocity);
}

float PhysicsBody::getAngularVelocity() const {
    return static_cast<float>(cpBodyGetAngularVelocity(body_));
}

void PhysicsBody::clampAngularVelocity() {
    const double w = cpBodyGetAngularVelocity(body_);
    if (std::fabs(w) > angularVelocityLimit_) {
        // Keeps the direction: with a limit of 3, -5 becomes -3.
        cpBodySetAngularVelocity(body_, std::copysign(static_cast<double>(angularVelocityLimit_), w));
    }
}

void PhysicsBody::setCategoryBitmask(int bitmask) {
    // The bits are kept as they are, so -1 sets all of them.
    categoryBitmask_ = static_cast<unsigned>(bitmask);
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(int bitmask) {
    collisionBitmask_ = static_cast<unsigned>(bitmask);
    applyFilter();
}

void PhysicsBody::applyFilter() {
    for (const auto& shape : shapes_) shape->applyFilter(categoryBitmask_, collisionBitmask_);
}

Vec2 PhysicsBody::getPosition() const {
    const cpVect p = cpBodyGetPosition(body_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

float PhysicsBody::getAngle() const {
    return static_cast<float>(cpBodyGetAngle(body_));
}

void PhysicsBody::integrateVelocity(cpBody* handle, cpVect gravity, double damping, double dt) {
    // Without this, gravity and damping would alter the velocity given to a kinematic body.
    if (cpBodyGetType(handle) != CP_BODY_TYPE_DYNAMIC) return;
    const auto* body = static_cast<const PhysicsBody*>(cpBodyGetUserData(handle));
    // Called even without gravity, as it also applies the forces and damping and clears the forces
    // for the next step.
    cpBodyUpdateVelocity(handle, body->gravityEnabled_ ? gravity : cpvzero, damping, dt);
    if (body->linearDamping_ > 0) {
        // Dividing keeps the factor between 0 and 1 however strong the damping, so the velocity
        // never reverses: damping 2 with dt 0.5 halves it.
        cpBodySetVelocity(handle, cpvmult(cpBodyGetVelocity(handle), 1.0 / (1.0 + dt * body->linearDamping_)));
    }
}

}  // namespace engine
