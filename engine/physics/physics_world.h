#pragma once
// The physics world of one scene. Each frame's step:
//   1. bodies follow their nodes where game code moved them (in the order they were added),
//   2. the simulation advances by the frame's dt (contact call-backs fire here),
//   3. angular velocities are clamped to their limits and dynamic bodies write their result
//      back into their nodes.
// Two non-dynamic bodies never touch: they neither push each other nor report a contact.
// Changes that the simulation cannot take while it steps (adding or removing bodies, shapes
// and joints, switching a body's type) are held until the step ends, in the order made.
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_joint_pin.h"

struct cpSpace;
struct cpArbiter;

namespace engine {

class EventDispatcher;
class Node;
class PhysicsContact;
class PhysicsContactEvent;
class PhysicsShape;

class PhysicsWorld {
public:
    // Contacts are dispatched through dispatcher against the scene graph under root; either
    // may be null (a world no one listens to).
    PhysicsWorld(Node* root, EventDispatcher* dispatcher);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Design units per second squared; (0, -980) at creation.
    void setGravity(Vec2 gravity);
    Vec2 getGravity() const;

    // The world retains its bodies and joints. A body joins at its node's place.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    const std::vector<RefPtr<PhysicsBody>>& getBodies() const { return bodies_; }
    // A joint acts while both its bodies are in this world.
    void addJoint(PhysicsJointPin* joint);
    void removeJoint(PhysicsJointPin* joint);
    const std::vector<RefPtr<PhysicsJointPin>>& getJoints() const { return joints_; }

    void step(float dt);

private:
    friend class PhysicsBody;

    using Change = void (*)(PhysicsWorld& world, Ref* subject);
    struct HeldChange {
        RefPtr<Ref> subject;
        Change change;
    };

    // Runs change now, or after the step if the world is stepping.
    void whenUnlocked(Ref* subject, Change change);
    void addShapeOfBody(PhysicsShape* shape);
    void insertBody(PhysicsBody* body);
    void eraseBody(PhysicsBody* body);
    void insertJoint(PhysicsJointPin* joint);
    void eraseJoint(PhysicsJointPin* joint);
    // Puts each joint into the simulation exactly while both its bodies are there.
    void refreshJoints();
    bool dispatch(PhysicsContactEvent& event);
    // Contacts come and go every few steps; ended ones are kept for the next to begin.
    PhysicsContact* beginContact(PhysicsShape* shapeA, PhysicsShape* shapeB);
    void endContact(PhysicsContact* contact);

    static unsigned char onBegin(cpArbiter* arbiter, cpSpace* space, void* world);
    static unsigned char onPreSolve(cpArbiter* arbiter, cpSpace* space, void* world);
    static void onPostSolve(cpArbiter* arbiter, cpSpace* space, void* world);
    static void onSeparate(cpArbiter* arbiter, cpSpace* space, void* world);

    cpSpace* space_;
    Node* root_;
    EventDispatcher* dispatcher_;
    std::vector<RefPtr<PhysicsBody>> bodies_;
    std::vector<RefPtr<PhysicsJointPin>> joints_;
    std::vector<HeldChange> held_;
    std::vector<std::unique_ptr<PhysicsContact>> spareContacts_;
    bool tearingDown_ = false;
};

}  // namespace engine
