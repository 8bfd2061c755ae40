#pragma once
// The root of what the director shows: fills the visible screen and ignores its anchor.
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Writes the journal's scene line, then enters the children.
    void onEnter() override;

    // The physics step of the frame; a scene without a physics world has nothing to step.
    virtual void stepPhysics(float dt) { (void)dt; }

    // The name the journal gives this scene: the class of its first child (the scene's layer),
    // or of the scene itself when it has no child.
    std::string getJournalName() const;

protected:
    Scene() = default;
};

}  // namespace engine
