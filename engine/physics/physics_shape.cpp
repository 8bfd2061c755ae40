/*
 * Turns circles, polygons and box outlines into pieces of the physics library, with the mass and
 * moment they would give a body. Each factory works out an area and the moment of a unit mass, and
 * adopt scales both by the density. The pieces start on no body and belong to the shape, which
 * passes every later change of material or filter on to all of them.
 */
#include "engine/physics/physics_shape.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }

// The library aborts the process on a negative restitution or friction; one read from a damaged
// file acts as none at all instead.
float usableCoefficient(float value) { return value >= 0 ? value : 0; }

}  // namespace

PhysicsShape::PhysicsShape(std::vector<cpShape*> pieces, const PhysicsMaterial& material,
                           Vec2 offset, float mass, float moment)
    : pieces_(std::move(pieces)), material_(material), offset_(offset), mass_(mass), moment_(moment) {
    for (cpShape* piece : pieces_) {
        // The world's contact callbacks get from a library piece back to its shape through this
        // pointer.
        cpShapeSetUserData(piece, this);
        // material_ keeps the values as given; only the pieces get the corrected ones. NaN fails
        // the comparison too and becomes 0.
        cpShapeSetElasticity(piece, usableCoefficient(material_.restitution));
        cpShapeSetFriction(piece, usableCoefficient(material_.friction));
    }
    applyFilter(categories_, collisions_);
}

PhysicsShape* PhysicsShape::adopt(std::vector<cpShape*> pieces, const PhysicsMaterial& material,
                                  Vec2 offset, float area, float momentPerMass) {
    // The pieces carry no mass of their own: the body's mass and moment are ours to set, and
    // the library would otherwise recompute them from its shapes.
    const float mass = material.density * area;
    // A circle of radius 2 and density 0.1 has area 12.57 and moment 2 per unit mass: mass 1.257,
    // moment 2.51.
    auto* shape = new PhysicsShape(std::move(pieces), material, offset, mass, mass * momentPerMass);
    shape->autorelease();
    return shape;
}

PhysicsShape* PhysicsShape::createCircle(float radius, const PhysicsMaterial& material, Vec2 offset) {
    const float area = static_cast<float>(cpAreaForCircle(0, radius));
    const float momentPerMass = static_cast<float>(cpMomentForCircle(1, 0, radius, toCp(offset)));
    return adopt({cpCircleShapeNew(nullptr, radius, toCp(offset))}, material, offset, area, momentPerMass);
}

PhysicsShape* PhysicsShape::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                          Vec2 offset, float radius) {
    if (count < 3) {
        log("PhysicsShape: a polygon needs 3 points, got %d", count);
        return nullptr;
    }
    std::vector<cpVect> vertices;
    vertices.reserve(static_cast<size_t>(count));
    // The offset goes into the vertices here, so the moment and the piece below are given none;
    // otherwise it would count twice.
    for (int i = 0; i < count; ++i) vertices.push_back(toCp(points[i] + offset));
    // The sign of the area follows the winding: a square of side 2 gives 4 or -4.
    const float area = static_cast<float>(std::fabs(cpAreaForPoly(count, vertices.data(), radius)));
    // Points on one line enclose no area, and the moment formula would divide by it.
    const float momentPerMass =
        area > 0 ? static_cast<float>(cpMomentForPoly(1, count, vertices.data(), cpvzero, radius)) : 0;
    cpShape* piece = cpPolyShapeNew(nullptr, count, vertices.data(), cpTransformIdentity, radius);
    return adopt({piece}, material, offset, area, momentPerMass);
}

PhysicsShape* PhysicsShape::createEdgeBox(Size size, const PhysicsMaterial& material, float borderWidth,
                                          Vec2 offset) {
    const float halfW = size.width / 2;
    const float halfH = size.height / 2;
    // The corners go round the box, so each edge joins two neighbours and the fourth closes the
    // outline.
    const Vec2 corners[4] = {offset + Vec2(-halfW, -halfH), offset + Vec2(halfW, -halfH),
                             offset + Vec2(halfW, halfH), offset + Vec2(-halfW, halfH)};
    // Edges are thickened to both sides: a 10 by 10 box with border 1 measures 11 outside and 9
    // inside.
    const float edgeRadius = borderWidth / 2;
    std::vector<cpShape*> pieces;
    // With a border of 0 both sums stay 0, and the box has neither mass nor moment.
    float area = 0;
    float momentPerMass = 0;
    for (int i = 0; i < 4; ++i) {
        const cpVect a = toCp(corners[i]);
        const cpVect b = toCp(corners[(i + 1) % 4]);
        pieces.push_back(cpSegmentShapeNew(nullptr, a, b, edgeRadius));
        const float edgeArea = static_cast<float>(cpAreaForSegment(a, b, edgeRadius));
        area += edgeArea;
        momentPerMass += edgeArea * static_cast<float>(cpMomentForSegment(1, a, b, edgeRadius));
    }
    // Each edge holds mass in proportion to its area.
    if (area > 0) momentPerMass /= area;
    return adopt(std::move(pieces), material, offset, area, momentPerMass);
}

// The pieces must have left the space by now, since it keeps plain pointers to them.
PhysicsShape::~PhysicsShape() {
    for (cpShape* piece : pieces_) cpShapeFree(piece);
}

void PhysicsShape::setRestitution(float restitution) {
    material_.restitution = restitution;
    for (cpShape* piece : pieces_) cpShapeSetElasticity(piece, usableCoefficient(restitution));
}

void PhysicsShape::setFriction(float friction) {
    material_.friction = friction;
    for (cpShape* piece : pieces_) cpShapeSetFriction(piece, usableCoefficient(friction));
}

void PhysicsShape::setGroup(int group) {
    group_ = group;
    applyFilter(categories_, collisions_);
}

// The library takes group and masks as one filter, so the masks are kept for setGroup to build it
// again.
void PhysicsShape::applyFilter(unsigned categories, unsigned collisions) {
    categories_ = categories;
    collisions_ = collisions;
    const cpShapeFilter filter = cpShapeFilterNew(static_cast<cpGroup>(group_), categories, collisions);
    for (cpShape* piece : pieces_) cpShapeSetFilter(piece, filter);
}

}  // namespace engine
