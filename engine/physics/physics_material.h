#pragma once
// What a shape is made of: density gives its mass from its area; restitution and friction
// are combined per contact.

namespace engine {

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

}  // namespace engine
