/*
 * Converts the engine's vectors to the library's doubles and lets its formulas work out the
 * moment.
 */
#include "engine/physics/physics_moment.h"

#include <chipmunk/chipmunk.h>

#include <vector>

namespace engine {

// A disc of mass 2 and outer radius 3 at offset (4, 0) gives 2 * (9 / 2 + 16) = 41.
float momentForCircle(float mass, float innerRadius, float outerRadius, Vec2 offset) {
    return static_cast<float>(cpMomentForCircle(mass, innerRadius, outerRadius, cpv(offset.x, offset.y)));
}

float momentForPolygon(float mass, const Vec2* vertices, int count, Vec2 offset, float radius) {
    std::vector<cpVect> points;
    // A negative count must not become a huge size.
    points.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) points.push_back(cpv(vertices[i].x, vertices[i].y));
    // The formula divides by the polygon's area; a flat polygon would give NaN.
    if (count < 3 || cpAreaForPoly(count, points.data(), 0) == 0) return 0;
    return static_cast<float>(cpMomentForPoly(mass, count, points.data(), cpv(offset.x, offset.y), radius));
}

}  // namespace engine
