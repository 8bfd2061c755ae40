#pragma once
// Hears the physics world's contacts, registered on the event dispatcher (usually with a fixed
// priority). Each call-back is optional; an absent begin or pre-solve accepts the contact.
//   begin        the pair first touches; false ignores the pair until it separates
//   pre-solve    every step the pair touches, before solving; false skips this step
//   post-solve   every step the pair was solved
//   separate     the pair no longer touches (also when a body leaves the world)
#include <functional>

#include "engine/input/event_listener.h"
#include "engine/physics/physics_contact.h"

namespace engine {

class ContactListener : public EventListener {
public:
    static ContactListener* create();

    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

    void onEvent(Event& event) override;

private:
    ContactListener() : EventListener(Event::Type::PHYSICS_CONTACT) {}
};

}  // namespace engine
