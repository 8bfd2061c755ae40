#pragma once
// The base of every listener the dispatcher keeps: its kind, whether it is on, and where it
// sits in the dispatch order (a node of the scene graph, or a fixed priority).
#include "engine/base/ref.h"
#include "engine/input/event.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    Event::Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher on registration.
    bool isRegistered() const { return registered_; }

    // Called for events of this listener's type other than touches, which have their own
    // call-backs.
    virtual void onEvent(Event& event) { (void)event; }

protected:
    explicit EventListener(Event::Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Event::Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
