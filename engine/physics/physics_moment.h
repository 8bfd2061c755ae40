#pragma once
// The standard moments of inertia, about the body's origin, for building bodies by hand.
#include "engine/base/geometry.h"

namespace engine {

// A ring between innerRadius and outerRadius (a disc with inner 0) centred at offset.
float momentForCircle(float mass, float innerRadius, float outerRadius, Vec2 offset);
// A polygon of count vertices, moved by offset and rounded by radius; either winding.
// A polygon without area has no moment (0).
float momentForPolygon(float mass, const Vec2* vertices, int count, Vec2 offset, float radius);

}  // namespace engine
