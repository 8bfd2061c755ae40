#pragma once
// What listeners receive. Touch events carry the touch; other kinds (keys, physics contacts)
// derive their own event and listener types and go through EventDispatcher::dispatchEvent.

namespace engine {

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, PHYSICS_CONTACT, CUSTOM };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // No later listener sees this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
