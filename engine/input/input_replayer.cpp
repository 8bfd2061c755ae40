#include "engine/input/input_replayer.h"

namespace engine {

void InputReplayer::follow(Scene* scene) {
    frames_.follow(scene);
    next_ = 0;
}

void InputReplayer::filterFrameTouches(Node*, std::vector<QueuedTouch>& touches) {
    const auto frame = frames_.frameNow();
    if (!frame || isFinished()) return;
    touches.clear();
    // Touches of frames already passed cannot happen any more; skip them.
    while (next_ < touches_.size() && touches_[next_].frame < *frame) ++next_;
    for (; next_ < touches_.size() && touches_[next_].frame == *frame; ++next_) {
        const RecordedTouch& t = touches_[next_];
        touches.push_back({t.id, t.phase, t.location});
    }
}

}  // namespace engine
