/*
 * Subtracts the director's frame total at the first call that finds the scene running from the
 * total now: first seen at 500, the scene is in frame 3 at 503.
 */
#include "engine/input/scene_frame_counter.h"

#include "engine/scene/director.h"

namespace engine {

void SceneFrameCounter::follow(Scene* scene) {
    scene_ = scene;
    firstFrame_.reset();
}

std::optional<int64_t> SceneFrameCounter::frameNow() {
    if (!scene_) return std::nullopt;
    const uint64_t now = Director::getInstance()->getTotalFrames();
    if (!scene_->isRunning()) {
        if (firstFrame_) scene_ = nullptr;  // left: over for good
        return std::nullopt;
    }
    if (!firstFrame_) firstFrame_ = now;
    return static_cast<int64_t>(now - *firstFrame_);
}

}  // namespace engine
