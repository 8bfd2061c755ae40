#pragma once
// A recorded play: the touches of one scene, each stamped with the frame (counted from the
// scene's first frame) in which it was dispatched. Stored as JSON lines, one touch a line:
//   {"frame":12,"id":0,"phase":"began","x":320.0,"y":80.0}
// Lines with none of a touch's keys (frame, id, phase, x, y) are notes (what was recorded, the
// outcome) kept as they are.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/event_dispatcher.h"

namespace engine {

struct RecordedTouch {
    int64_t frame = 0;
    int id = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    Vec2 location;
    bool operator==(const RecordedTouch&) const = default;
};

struct TouchRecording {
    std::vector<nlohmann::json> notes;
    std::vector<RecordedTouch> touches;  // in frame order
};

nlohmann::json touchToJson(const RecordedTouch& touch);

// False, with the reason in error (naming the line), when the file cannot be read or a line is
// not a note or a well-formed touch: a touch needs a frame, a phase and coordinates within a
// million units; touches out of frame order and notes nested deeper than a few dozen levels are
// refused too.
bool readTouchRecording(const std::string& path, TouchRecording& recording, std::string& error);
// Notes first, then the touches; false (logged) when the file cannot be written.
bool writeTouchRecording(const std::string& path, const TouchRecording& recording);

}  // namespace engine
