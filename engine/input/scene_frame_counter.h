#pragma once
// Counts the frames of one scene from its entry: frame 0 is the first frame that starts after
// the scene was entered, however it got there (run at once, replaced in mid-frame, or faded in,
// when it is entered halfway through the fade). Once the scene has been left the count is over
// for good.
#include <cstdint>
#include <optional>

#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneFrameCounter {
public:
    // Starts afresh with this scene (retained until its count is over).
    void follow(Scene* scene);
    // Called once per frame, at its start: this frame's number, or nothing when the followed
    // scene has not been entered yet or has been left.
    std::optional<int64_t> frameNow();

private:
    RefPtr<Scene> scene_;
    std::optional<uint64_t> firstFrame_;
};

}  // namespace engine
