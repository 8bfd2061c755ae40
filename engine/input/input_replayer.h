#pragma once
// Plays a recording back into one scene: in each of the scene's frames the recorded touches of
// that frame replace whatever the platform delivered, so the scene sees exactly the recorded
// input (and, like live input, none while a fade still runs). Outside the scene, and once the
// recording has played out (a result panel's buttons), live input passes untouched.
#include <cstddef>

#include "engine/input/scene_frame_counter.h"
#include "engine/input/touch_recording.h"

namespace engine {

class InputReplayer : public TouchFilter {
public:
    explicit InputReplayer(std::vector<RecordedTouch> touches) : touches_(std::move(touches)) {}

    // Plays from this scene's first frame on, from the start of the recording.
    void follow(Scene* scene);
    void filterFrameTouches(Node* root, std::vector<QueuedTouch>& touches) override;
    // Every recorded touch has been handed out.
    bool isFinished() const { return next_ == touches_.size(); }

private:
    std::vector<RecordedTouch> touches_;
    size_t next_ = 0;
    SceneFrameCounter frames_;
};

}  // namespace engine
