#pragma once
// Writes the touches of one scene to a file as they happen (touch_recording.h's lines), each
// line flushed, so a killed run keeps everything up to its last frame. Touches before the
// scene runs and after it has gone are not recorded.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/event_dispatcher.h"
#include "engine/input/scene_frame_counter.h"

namespace engine {

class InputRecorder : public TouchFilter {
public:
    // False when the file cannot be created.
    bool open(const std::string& path);
    // A line that is not a touch (what is being recorded), written at once.
    void writeNote(const nlohmann::json& note);
    // Records from this scene's first frame on.
    void follow(Scene* scene) { frames_.follow(scene); }
    void filterFrameTouches(Node* root, std::vector<QueuedTouch>& touches) override;

private:
    std::ofstream out_;
    SceneFrameCounter frames_;
};

}  // namespace engine
