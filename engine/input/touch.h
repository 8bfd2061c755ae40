#pragma once
// One finger (or the mouse's left button) from the moment it goes down until it lifts.
// Locations are in scene coordinates: design units, origin bottom-left, y up.
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location),
                                            location_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
