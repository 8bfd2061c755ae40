#pragma once
// The root of what the director shows: fills the visible screen and ignores its anchor.
#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class PhysicsWorld;

class Scene : public Node {
public:
    static Scene* create();
    // A scene with its own physics world, stepped in the frame's physics step.
    static Scene* createWithPhysics();
    ~Scene() override;
    bool init() override;

    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

    // Writes the journal's scene line, then enters the children.
    void onEnter() override;

    // The physics step of the frame; a scene without a physics world has nothing to step.
    virtual void stepPhysics(float dt);

    // The name the journal gives this scene: the class of its first child (the scene's layer),
    // or of the scene itself when it has no child.
    std::string getJournalName() const;

protected:
    Scene();

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

}  // namespace engine
