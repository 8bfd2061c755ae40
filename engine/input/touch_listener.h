#pragma once
// Receives touches one at a time. onTouchBegan decides whether the listener claims the touch;
// only a claimed touch's moves, end and cancel come back to it. A swallowing listener that
// claims a touch hides it from every listener after it.
#include <functional>
#include <vector>

#include "engine/input/event_listener.h"

namespace engine {

class Touch;

class TouchEvent : public Event {
public:
    TouchEvent() : Event(Type::TOUCH) {}
};

class TouchListener : public EventListener {
public:
    static TouchListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    friend class EventDispatcher;
    TouchListener() : EventListener(Event::Type::TOUCH) {}

    bool swallowTouches_ = false;
    std::vector<int> claimedTouchIds_;
};

}  // namespace engine
