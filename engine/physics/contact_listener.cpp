/*
 * Routes each physics contact event to the call-back for its phase. The verdicts of begin and
 * pre-solve go back to the sender through the event's accepted flag; the other two phases only
 * inform.
 */
#include "engine/physics/contact_listener.h"

namespace engine {

ContactListener* ContactListener::create() {
    auto* listener = new ContactListener();
    listener->autorelease();
    return listener;
}

void ContactListener::onEvent(Event& event) {
    // The cast is unchecked: it holds because the constructor registers for PHYSICS_CONTACT events
    // alone.
    auto& contactEvent = static_cast<PhysicsContactEvent&>(event);
    PhysicsContact& contact = contactEvent.contact;
    switch (contactEvent.phase) {
        case PhysicsContactEvent::Phase::BEGIN:
            // The flag is only cleared, so a true here does not undo a refusal already in the
            // event.
            if (onContactBegin && !onContactBegin(contact)) contactEvent.accepted = false;
            break;
        case PhysicsContactEvent::Phase::PRE_SOLVE:
            if (onContactPreSolve) {
                PhysicsContactPreSolve solve(contactEvent.arbiter);
                if (!onContactPreSolve(contact, solve)) contactEvent.accepted = false;
            }
            break;
        case PhysicsContactEvent::Phase::POST_SOLVE:
            if (onContactPostSolve) onContactPostSolve(contact, PhysicsContactPostSolve(contactEvent.arbiter));
            break;
        case PhysicsContactEvent::Phase::SEPARATE:
            if (onContactSeparate) onContactSeparate(contact);
            break;
    }
}

}  // namespace engine
