#pragma once
// Counts the frames of one scene: frame 0 is the first frame whose input reaches the scene
// as the running scene, however it got there (run at once, or replaced in mid-frame). Once
// the scene has stopped running the count is over for good.
#include <cstdint>
#include <optional>

#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneFrameCounter {
public:
    // Starts afresh with this scene (retained until its count is over).
    void follow(Scene* scene);
    // Called once per frame with the running scene: this frame's number, or nothing when the
    // followed scene is not (or no longer) the running one.
    std::optional<int64_t> frameOf(const Node* running);
    bool isOver() const { return over_; }

private:
    RefPtr<Scene> scene_;
    std::optional<uint64_t> firstFrame_;
    bool over_ = false;
};

}  // namespace engine
