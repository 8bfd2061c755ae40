#pragma once
// One touching pair of shapes, from the step their contact begins to the step it separates,
// and what a listener may read or change while the pair is being solved.
#include "engine/input/event.h"

struct cpArbiter;

namespace engine {

class Node;
class PhysicsShape;

class PhysicsContact {
public:
    PhysicsContact(PhysicsShape* shapeA, PhysicsShape* shapeB) : shapeA_(shapeA), shapeB_(shapeB) {}

    // The nodes of the shapes' bodies; nullptr for a body on no node.
    Node* getNodeA() const;
    Node* getNodeB() const;

private:
    friend class PhysicsWorld;

    PhysicsShape* shapeA_;
    PhysicsShape* shapeB_;
    // Whether listeners heard of its beginning (and so will hear of its end).
    bool reported_ = false;
};

// Before the pair is solved: the combined restitution and friction for this step.
class PhysicsContactPreSolve {
public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter) : arbiter_(arbiter) {}
    float getRestitution() const;
    float getFriction() const;
    void setRestitution(float restitution);
    void setFriction(float friction);

private:
    cpArbiter* arbiter_;
};

// After the pair was solved.
class PhysicsContactPostSolve {
public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter) : arbiter_(arbiter) {}
    float getRestitution() const;
    float getFriction() const;

private:
    cpArbiter* arbiter_;
};

// What the world dispatches to contact listeners during its step.
class PhysicsContactEvent : public Event {
public:
    enum class Phase { BEGIN, PRE_SOLVE, POST_SOLVE, SEPARATE };

    PhysicsContactEvent(Phase phase, PhysicsContact& contact, cpArbiter* arbiter)
        : Event(Type::PHYSICS_CONTACT), phase(phase), contact(contact), arbiter(arbiter) {}

    Phase phase;
    PhysicsContact& contact;
    cpArbiter* arbiter;
    // Begin and pre-solve: the pair is processed only if every listener agrees.
    bool accepted = true;
};

}  // namespace engine
