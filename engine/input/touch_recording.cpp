#include "engine/input/touch_recording.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/base/log.h"
#include "engine/data/json_text.h"

namespace engine {

namespace {

constexpr std::array<const char*, 4> kPhaseNames{"began", "moved", "ended", "cancelled"};
// A touch line has a few flat keys and a note a few levels of lists; anything much deeper is
// not a recording, and building it would only cost stack.
constexpr int kMaxNesting = 32;
// Far beyond any screen, yet small enough that the drag's sums and differences stay finite.
constexpr double kMaxCoordinate = 1e6;
// A line with any of these keys is a touch and must be a whole one.
constexpr std::array<const char*, 5> kTouchKeys{"frame", "id", "phase", "x", "y"};

bool phaseFromName(const std::string& name, TouchPhase& phase) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i) {
        if (name == kPhaseNames[i]) {
            phase = static_cast<TouchPhase>(i);
            return true;
        }
    }
    return false;
}

bool isTouchLine(const nlohmann::json& line) {
    for (const char* key : kTouchKeys)
        if (line.contains(key)) return true;
    return false;
}

bool isCoordinate(const nlohmann::json& value) {
    return value.is_number() && std::abs(value.get<double>()) <= kMaxCoordinate;
}

// The line as JSON (a repeated name keeps its first value), or a discarded value when it is no
// JSON or nested too deep.
nlohmann::json parseLine(const std::string& text) { return parseJsonKeepingFirst(text, kMaxNesting); }

bool touchFromJson(const nlohmann::json& line, RecordedTouch& touch) {
    const auto frame = line.find("frame");
    const auto id = line.find("id");
    const auto phase = line.find("phase");
    const auto x = line.find("x");
    const auto y = line.find("y");
    if (frame == line.end() || !frame->is_number_integer() || *frame < 0) return false;
    if (id != line.end() && !(id->is_number_integer() && *id >= std::numeric_limits<int>::min() &&
                              *id <= std::numeric_limits<int>::max()))
        return false;
    if (phase == line.end() || !phase->is_string() || !phaseFromName(phase->get<std::string>(), touch.phase))
        return false;
    // NaN compares false with every bound, so it fails here too.
    if (x == line.end() || !isCoordinate(*x) || y == line.end() || !isCoordinate(*y)) return false;
    touch.frame = frame->get<int64_t>();
    touch.id = id == line.end() ? 0 : id->get<int>();
    touch.location = Vec2(x->get<float>(), y->get<float>());
    return true;
}

}  // namespace

nlohmann::json touchToJson(const RecordedTouch& touch) {
    return {{"frame", touch.frame},
            {"id", touch.id},
            {"phase", kPhaseNames[static_cast<size_t>(touch.phase)]},
            {"x", touch.location.x},
            {"y", touch.location.y}};
}

bool readTouchRecording(const std::string& path, TouchRecording& recording, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    TouchRecording read;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        const nlohmann::json line = parseLine(text);
        bool ok = line.is_object();
        if (ok && !isTouchLine(line)) {
            read.notes.push_back(line);
            continue;
        }
        RecordedTouch touch;
        ok = ok && touchFromJson(line, touch) &&
             (read.touches.empty() || read.touches.back().frame <= touch.frame);
        if (!ok) {
            error = path + " line " + std::to_string(number) + " is not a touch in frame order";
            return false;
        }
        read.touches.push_back(touch);
    }
    // A folder opens like a file and fails only when read.
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    recording = std::move(read);
    return true;
}

bool writeTouchRecording(const std::string& path, const TouchRecording& recording) {
    std::ofstream out(path, std::ios::trunc);
    for (const auto& note : recording.notes) out << note.dump() << '\n';
    for (const auto& touch : recording.touches) out << touchToJson(touch).dump() << '\n';
    out.flush();
    if (!out) {
        log("TouchRecording: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
