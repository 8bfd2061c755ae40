#pragma once
// Two bodies pinned together at one point: each may turn about it, neither may leave it.
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_body.h"

struct cpConstraint;

namespace engine {

class PhysicsWorld;

class PhysicsJointPin : public Ref {
public:
    // anchor in world space, taken against where the bodies' nodes are now.
    static PhysicsJointPin* construct(PhysicsBody* bodyA, PhysicsBody* bodyB, Vec2 anchor);
    ~PhysicsJointPin() override;

    PhysicsBody* getBodyA() const { return bodyA_.get(); }
    PhysicsBody* getBodyB() const { return bodyB_.get(); }
    PhysicsWorld* getWorld() const { return world_; }
    // Whether the two joined bodies still collide with each other (they do by default).
    void setCollisionEnable(bool enable);

private:
    friend class PhysicsWorld;

    PhysicsJointPin(PhysicsBody* bodyA, PhysicsBody* bodyB, Vec2 anchor);

    RefPtr<PhysicsBody> bodyA_;
    RefPtr<PhysicsBody> bodyB_;
    cpConstraint* constraint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool inSpace_ = false;
    bool collisionEnabled_ = true;
};

}  // namespace engine
