#pragma once
// A rigid body. Attached to a node, it follows the node's world transform; a dynamic body
// moves on its own and writes its result back into the node after each step, a non-dynamic
// one is carried to wherever game code puts its node (with the matching velocity, so what
// rests on it rides along). The body sits at the node's position point; a scaled parent
// moves it accordingly, but shapes keep the size they were made with.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_shape.h"

struct cpBody;
struct cpVect;

namespace engine {

class Node;
class PhysicsWorld;

class PhysicsBody : public Ref {
public:
    // A body without shapes; mass and moment as given.
    static PhysicsBody* create(float mass, float moment);
    // A body of one shape; its mass and moment come from the shape's material.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {}, Vec2 offset = {});
    static PhysicsBody* createPolygon(const Vec2* points, int count, const PhysicsMaterial& material = {},
                                      Vec2 offset = {});
    static PhysicsBody* createEdgeBox(Size size, const PhysicsMaterial& material = {},
                                      float borderWidth = 1, Vec2 offset = {});
    ~PhysicsBody() override;

    // The body retains the shape. With addMassAndMoment the shape's mass and moment are added
    // to the body's.
    void addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    const std::vector<RefPtr<PhysicsShape>>& getShapes() const { return shapes_; }

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }

    // Bodies are dynamic when created. Switching to non-dynamic stops the body where it is.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    // Without gravity a dynamic body floats: its velocity still integrates, gravity is left out.
    void setGravityEnable(bool enable) { gravityEnabled_ = enable; }
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setRotationEnable(bool enable);

    void setMass(float mass);
    float getMass() const { return mass_; }
    float getMoment() const { return moment_; }

    void setVelocity(Vec2 velocity);
    Vec2 getVelocity() const;
    // Radians per second, counter-clockwise.
    void setAngularVelocity(float velocity);
    float getAngularVelocity() const;
    // After each step the angular velocity is clamped to +-limit.
    void setAngularVelocityLimit(float limit) { angularVelocityLimit_ = limit; }
    float getAngularVelocityLimit() const { return angularVelocityLimit_; }
    // The fraction of velocity lost per second, applied smoothly (v /= 1 + damping * dt).
    void setLinearDamping(float damping) { linearDamping_ = damping; }

    // Two bodies collide when each one's category meets the other's collision mask, and their
    // contacts are reported when each one's category meets the other's contact-test mask.
    void setCategoryBitmask(int bitmask);
    int getCategoryBitmask() const { return static_cast<int>(categoryBitmask_); }
    void setCollisionBitmask(int bitmask);
    int getCollisionBitmask() const { return static_cast<int>(collisionBitmask_); }
    void setContactTestBitmask(int bitmask) { contactTestBitmask_ = static_cast<unsigned>(bitmask); }
    int getContactTestBitmask() const { return static_cast<int>(contactTestBitmask_); }

    // In world space (the scene's), as of the last step or placement.
    Vec2 getPosition() const;
    // Radians, counter-clockwise.
    float getAngle() const;

private:
    friend class Node;
    friend class PhysicsWorld;
    friend class PhysicsJointPin;

    PhysicsBody(float mass, float moment);
    static PhysicsBody* createWithShape(PhysicsShape* shape);
    static void integrateVelocity(cpBody* body, cpVect gravity, double damping, double dt);

    void setNode(Node* node);
    cpBody* cpHandle() const { return body_; }
    // The world whose simulation holds the body now (it may differ from world_ while an
    // addition or removal waits for the step to end).
    PhysicsWorld* simulatingWorld() const;
    void applyType();
    void applyMass();
    void applyFilter();
    void clampAngularVelocity();

    // Where the node's parent is in the world: its transform both ways and its rotation summed
    // through the ancestors.
    struct ParentPose {
        AffineTransform toWorld;
        AffineTransform fromWorld;
        double rotation = 0;
    };

    // Node and body kept in step (physics_body_sync.cpp).
    void placeAtNode();
    void placeAtNode(const ParentPose& parent);
    void followNode(float dt);
    void writeBackToNode();
    const ParentPose& parentPose();
    bool nodeMovedSinceSync(const ParentPose& parent) const;
    void rememberNodeState(const ParentPose& parent);

    cpBody* body_ = nullptr;
    std::vector<RefPtr<PhysicsShape>> shapes_;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;

    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;
    bool reportedUnsimulatable_ = false;
    float mass_ = 0;
    float moment_ = 0;
    float angularVelocityLimit_ = std::numeric_limits<float>::infinity();
    float linearDamping_ = 0;
    unsigned categoryBitmask_ = ~0u;
    unsigned collisionBitmask_ = ~0u;
    unsigned contactTestBitmask_ = 0;

    // What the node looked like when body and node last agreed.
    bool synced_ = false;
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    AffineTransform syncedParentTransform_;

    // The parent's pose as last worked out, for that parent at that moment of the node
    // transform clock: it holds while no node from the parent up has changed since.
    ParentPose parentPose_;
    const Node* parentPoseOf_ = nullptr;
    uint64_t parentPoseMoment_ = 0;
    bool parentPoseKnown_ = false;
};

}  // namespace engine
