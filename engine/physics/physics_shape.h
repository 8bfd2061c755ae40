#pragma once
// A shape gives a body its outline and its material. One shape may be several pieces for the
// physics library (an edge box is four edges) but is one thing to the game.
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_material.h"

struct cpShape;

namespace engine {

class PhysicsBody;

class PhysicsShape : public Ref {
public:
    static PhysicsShape* createCircle(float radius, const PhysicsMaterial& material = {},
                                      Vec2 offset = {});
    // A convex polygon (the convex hull of the points, so either winding is accepted); fewer
    // than three points make no shape (nullptr, logged).
    static PhysicsShape* createPolygon(const Vec2* points, int count,
                                       const PhysicsMaterial& material = {}, Vec2 offset = {},
                                       float radius = 0);
    // The outline of a box of size centred on offset, its edges borderWidth thick.
    static PhysicsShape* createEdgeBox(Size size, const PhysicsMaterial& material = {},
                                       float borderWidth = 1, Vec2 offset = {});
    ~PhysicsShape() override;

    PhysicsBody* getBody() const { return body_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    void setRestitution(float restitution);
    void setFriction(float friction);
    Vec2 getOffset() const { return offset_; }
    // Density times area, and the moment of that mass about the body's origin.
    float getMass() const { return mass_; }
    float getMoment() const { return moment_; }
    // Shapes sharing a group other than 0 never collide with one another.
    void setGroup(int group);
    int getGroup() const { return group_; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    PhysicsShape(std::vector<cpShape*> pieces, const PhysicsMaterial& material, Vec2 offset,
                 float mass, float moment);
    static PhysicsShape* adopt(std::vector<cpShape*> pieces, const PhysicsMaterial& material,
                               Vec2 offset, float area, float momentPerMass);
    void applyFilter(unsigned categories, unsigned collisions);
    const std::vector<cpShape*>& pieces() const { return pieces_; }

    std::vector<cpShape*> pieces_;
    PhysicsBody* body_ = nullptr;
    PhysicsMaterial material_;
    Vec2 offset_;
    float mass_ = 0;
    float moment_ = 0;
    int group_ = 0;
    unsigned categories_ = ~0u;
    unsigned collisions_ = ~0u;
};

}  // namespace engine
