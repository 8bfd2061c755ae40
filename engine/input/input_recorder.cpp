/*
 * For each dispatch, asks the frame counter for the scene's frame and writes nothing without one;
 * otherwise it leaves the touches as they are and writes each stamped with that frame.
 */
#include "engine/input/input_recorder.h"

#include "engine/input/touch_recording.h"

namespace engine {

bool InputRecorder::open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    return bool(out_);
}

void InputRecorder::writeNote(const nlohmann::json& note) { out_ << note.dump() << std::endl; }

void InputRecorder::filterFrameTouches(Node*, std::vector<QueuedTouch>& touches) {
    const auto frame = frames_.frameNow();
    if (!frame) return;
    for (const QueuedTouch& t : touches)
        out_ << touchToJson({*frame, t.id, t.phase, t.location}).dump() << std::endl;
}

}  // namespace engine
