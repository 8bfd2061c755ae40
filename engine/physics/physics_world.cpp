/*
 * Steps the bodies and joints of one scene through the physics library and turns its collision
 * callbacks into contact events. A step carries node movement into the bodies, solves, writes the
 * results back to the nodes, then runs the additions and removals asked for meanwhile. An object's
 * world_ changes as soon as it is added or removed, while the lists and the space follow once the
 * space is unlocked. Each contact object travels in its arbiter's user data from begin to separate
 * and is then kept for reuse.
 */
#include "engine/physics/physics_world.h"

#include <chipmunk/chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_contact.h"

namespace engine {
namespace {

// Fixed, so a play steps the same on every machine.
constexpr int SOLVER_ITERATIONS = 10;

// This may drop the last reference, so callers must not touch the item afterwards.
template <typename T>
void eraseFrom(std::vector<RefPtr<T>>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Category 1 testing for 2 against category 2 testing for 1 is reported; if either test mask is 0,
// the default, nothing is.
bool reportsContact(const PhysicsBody* a, const PhysicsBody* b) {
    return (a->getCategoryBitmask() & b->getContactTestBitmask()) != 0 &&
           (b->getCategoryBitmask() & a->getContactTestBitmask()) != 0;
}

// The system's Chipmunk is built with its debug checks on, and the first space of a process
// tells so on stdout, for the library's own developers; a player would take it for a fault of
// the game. That first space is made with stdout pointed nowhere.
cpSpace* newSpace() {
    static std::atomic<bool> noticeMuted{false};
    // The exchange lets just one caller redirect stdout, even when worlds are made on several
    // threads.
    if (noticeMuted.exchange(true)) return cpSpaceNew();
    // Text already waiting in the buffer must go out first, or the flush below would lose it.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // If any of these calls fails, the space is still made, only without the muting.
    const bool muted = saved >= 0 && nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) >= 0;
    cpSpace* space = cpSpaceNew();
    // The notice may still be buffered, so it is flushed before stdout comes back.
    std::fflush(stdout);
    if (muted) dup2(saved, STDOUT_FILENO);
    if (saved >= 0) close(saved);
    if (nowhere >= 0) close(nowhere);
    return space;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Node* root, EventDispatcher* dispatcher)
    : space_(newSpace()), root_(root), dispatcher_(dispatcher) {
    cpSpaceSetUserData(space_, this);
    cpSpaceSetIterations(space_, SOLVER_ITERATIONS);
    cpSpaceSetGravity(space_, cpv(0, -980));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &PhysicsWorld::onBegin;
    handler->preSolveFunc = &PhysicsWorld::onPreSolve;
    handler->postSolveFunc = &PhysicsWorld::onPostSolve;
    handler->separateFunc = &PhysicsWorld::onSeparate;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Taking the shapes out ends their contacts (freeing what they carry) without telling
    // listeners of a scene that is going away.
    tearingDown_ = true;
    while (!joints_.empty()) eraseJoint(joints_.back().get());
    while (!bodies_.empty()) eraseBody(bodies_.back().get());
    // This frees the space alone; bodies, shapes and constraints belong to their own objects and
    // had to be taken out first.
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const {
    const cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

// The library allows no additions or removals while it steps, and contact listeners run inside the
// step. What they ask for waits in held_ until step has finished with the bodies.
void PhysicsWorld::whenUnlocked(Ref* subject, Change change) {
    if (cpSpaceIsLocked(space_)) {
        held_.push_back({subject, change});
    } else {
        change(*this, subject);
    }
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->world_) return;
    // Set before the body is really in, so a second addBody during the same step is turned away.
    body->world_ = this;
    whenUnlocked(body, [](PhysicsWorld& world, Ref* subject) {
        world.insertBody(static_cast<PhysicsBody*>(subject));
    });
}

void PhysicsWorld::insertBody(PhysicsBody* body) {
    if (body->world_ != this) return;  // removed again before it was added
    bodies_.emplace_back(body);
    // Placed first, so that its shapes enter the space where the node is.
    body->placeAtNode();
    cpSpaceAddBody(space_, body->cpHandle());
    for (const auto& shape : body->getShapes()) {
        for (cpShape* piece : shape->pieces()) cpSpaceAddShape(space_, piece);
    }
    // A joint may have been waiting for this body.
    refreshJoints();
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    body->world_ = nullptr;
    whenUnlocked(body, [](PhysicsWorld& world, Ref* subject) {
        world.eraseBody(static_cast<PhysicsBody*>(subject));
    });
}

void PhysicsWorld::eraseBody(PhysicsBody* body) {
    // A body removed before its held addition ran never got in, so there is nothing to take out.
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) return;
    body->world_ = nullptr;
    // With world_ cleared, this takes the body's joints out of the space while the body is still
    // there. They stay listed and return if it is added again.
    refreshJoints();
    // Removing a shape that touches something ends the contact, so onSeparate can run from here.
    for (const auto& shape : body->getShapes()) {
        for (cpShape* piece : shape->pieces()) cpSpaceRemoveShape(space_, piece);
    }
    cpSpaceRemoveBody(space_, body->cpHandle());
    eraseFrom(bodies_, body);
}

void PhysicsWorld::addShapeOfBody(PhysicsShape* shape) {
    whenUnlocked(shape, [](PhysicsWorld& world, Ref* subject) {
        auto* added = static_cast<PhysicsShape*>(subject);
        const PhysicsBody* body = added->getBody();
        // Checked when the change runs rather than when it was asked for, since the body may have
        // left in between.
        if (!body || std::find(world.bodies_.begin(), world.bodies_.end(), body) == world.bodies_.end()) return;
        for (cpShape* piece : added->pieces()) cpSpaceAddShape(world.space_, piece);
    });
}

void PhysicsWorld::addJoint(PhysicsJointPin* joint) {
    if (!joint || joint->world_) return;
    joint->world_ = this;
    whenUnlocked(joint, [](PhysicsWorld& world, Ref* subject) {
        world.insertJoint(static_cast<PhysicsJointPin*>(subject));
    });
}

void PhysicsWorld::insertJoint(PhysicsJointPin* joint) {
    if (joint->world_ != this) return;
    joints_.emplace_back(joint);
    // The constraint enters the space now only if both bodies are already there.
    refreshJoints();
}

void PhysicsWorld::removeJoint(PhysicsJointPin* joint) {
    if (!joint || joint->world_ != this) return;
    joint->world_ = nullptr;
    whenUnlocked(joint, [](PhysicsWorld& world, Ref* subject) {
        world.eraseJoint(static_cast<PhysicsJointPin*>(subject));
    });
}

void PhysicsWorld::eraseJoint(PhysicsJointPin* joint) {
    // A listed joint may still be waiting for a body, and the library must not be asked to remove
    // a constraint it does not hold.
    if (joint->inSpace_) {
        cpSpaceRemoveConstraint(space_, joint->constraint_);
        joint->inSpace_ = false;
    }
    joint->world_ = nullptr;
    eraseFrom(joints_, joint);
}

// Brings each constraint in or out to match its two bodies. Both tests matter: a body being
// removed is still in the space but has no world_, and one whose addition is held has a world_ but
// is not in the space yet.
void PhysicsWorld::refreshJoints() {
    auto inSimulation = [this](const PhysicsBody* body) {
        return body->world_ == this && cpBodyGetSpace(body->cpHandle()) == space_;
    };
    for (const auto& joint : joints_) {
        const bool wanted = inSimulation(joint->getBodyA()) && inSimulation(joint->getBodyB());
        if (wanted == joint->inSpace_) continue;
        if (wanted) {
            cpSpaceAddConstraint(space_, joint->constraint_);
        } else {
            cpSpaceRemoveConstraint(space_, joint->constraint_);
        }
        joint->inSpace_ = wanted;
    }
}

void PhysicsWorld::step(float dt) {
    // This has to come before the solve: a non-dynamic body whose node moved 5 units gets velocity
    // 50 for a dt of 0.1, and the solver sees that motion.
    for (const auto& body : bodies_) body->followNode(dt);
    cpSpaceStep(space_, dt);
    for (const auto& body : bodies_) {
        if (body->isDynamic()) body->clampAngularVelocity();
        body->writeBackToNode();
    }
    // Changes held during the step may hold more; run them in the order they were made.
    for (size_t i = 0; i < held_.size(); ++i) {
        // Copied, because a change can make listeners add to held_, which may move its storage.
        HeldChange change = held_[i];
        change.change(*this, change.subject.get());
    }
    held_.clear();
}

// With no dispatcher, or during teardown, accepted keeps its default of true and the pair collides
// as usual.
bool PhysicsWorld::dispatch(PhysicsContactEvent& event) {
    if (dispatcher_ && !tearingDown_) dispatcher_->dispatchEvent(event, root_);
    return event.accepted;
}

PhysicsContact* PhysicsWorld::beginContact(PhysicsShape* shapeA, PhysicsShape* shapeB) {
    if (spareContacts_.empty()) return new PhysicsContact(shapeA, shapeB);
    // The spare list gives up ownership, so the pop destroys an empty holder. The assignment below
    // also resets reported_, which would otherwise carry over from the previous pair.
    PhysicsContact* contact = spareContacts_.back().release();
    spareContacts_.pop_back();
    *contact = PhysicsContact(shapeA, shapeB);
    return contact;
}

void PhysicsWorld::endContact(PhysicsContact* contact) {
    spareContacts_.emplace_back(contact);
}

unsigned char PhysicsWorld::onBegin(cpArbiter* arbiter, cpSpace*, void* data) {
    auto& world = *static_cast<PhysicsWorld*>(data);
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    const PhysicsBody* bodyA = shapeA->getBody();
    const PhysicsBody* bodyB = shapeB->getBody();
    // Two bodies that nothing moves but game code do not touch: no pushing, no reports.
    if (!bodyA->isDynamic() && !bodyB->isDynamic()) return cpFalse;
    // From here until onSeparate the arbiter carries the contact.
    PhysicsContact* contact = world.beginContact(shapeA, shapeB);
    cpArbiterSetUserData(arbiter, contact);
    // The pair still collides, but its later phases stay silent too.
    if (!reportsContact(bodyA, bodyB)) return cpTrue;
    contact->reported_ = true;
    PhysicsContactEvent event(PhysicsContactEvent::Phase::BEGIN, *contact, arbiter);
    // A refusal makes the library ignore the pair until the shapes part.
    return world.dispatch(event);
}

unsigned char PhysicsWorld::onPreSolve(cpArbiter* arbiter, cpSpace*, void* data) {
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact || !contact->reported_) return cpTrue;
    PhysicsContactEvent event(PhysicsContactEvent::Phase::PRE_SOLVE, *contact, arbiter);
    // A refusal here lasts for this step only; the next one asks again.
    return static_cast<PhysicsWorld*>(data)->dispatch(event);
}

void PhysicsWorld::onPostSolve(cpArbiter* arbiter, cpSpace*, void* data) {
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact || !contact->reported_) return;
    PhysicsContactEvent event(PhysicsContactEvent::Phase::POST_SOLVE, *contact, arbiter);
    // The pair is already solved, so the listeners' answer is not used.
    static_cast<PhysicsWorld*>(data)->dispatch(event);
}

void PhysicsWorld::onSeparate(cpArbiter* arbiter, cpSpace*, void* data) {
    auto& world = *static_cast<PhysicsWorld*>(data);
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact) return;
    // The library may keep the arbiter and use it again if the same shapes soon touch, so it must
    // not hold on to a contact that goes back to the spares.
    cpArbiterSetUserData(arbiter, nullptr);
    if (contact->reported_) {
        PhysicsContactEvent event(PhysicsContactEvent::Phase::SEPARATE, *contact, arbiter);
        world.dispatch(event);
    }
    // Only after the dispatch, since listeners still read the contact and a spare one can be
    // handed to a new pair.
    world.endContact(contact);
}

}  // namespace engine
