#pragma once
// Writes the touches of one scene to a file as they happen (touch_recording.h's lines), each
// line flushed, so a killed run keeps everything up to its last frame. Touches before the
// scene runs and after it has gone are not recorded.
#include <fstream>
#include <string>

#include "engine/input/event_dispatcher.h"
#include "engine/input/scene_frame_counter.h"

namespace engine {

class InputRecorder : public TouchFilter {
public:
    // False (logged) when the file cannot be created.
    bool open(const std::string& path);
    // Records from this scene's first frame on.
    void follow(Scene* scene) { frames_.follow(scene); }
    void filterFrameTouches(Node* root, std::vector<QueuedTouch>& touches) override;

private:
    std::ofstream out_;
    SceneFrameCounter frames_;
};

}  // namespace engine
