#include "engine/input/touch_recording.h"

#include <array>
#include <fstream>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr std::array<const char*, 4> kPhaseNames{"began", "moved", "ended", "cancelled"};

bool phaseFromName(const std::string& name, TouchPhase& phase) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i) {
        if (name == kPhaseNames[i]) {
            phase = static_cast<TouchPhase>(i);
            return true;
        }
    }
    return false;
}

bool touchFromJson(const nlohmann::json& line, RecordedTouch& touch) {
    const auto frame = line.find("frame");
    const auto id = line.find("id");
    const auto phase = line.find("phase");
    const auto x = line.find("x");
    const auto y = line.find("y");
    if (frame == line.end() || !frame->is_number_integer() || *frame < 0) return false;
    if (id != line.end() && !id->is_number_integer()) return false;
    if (!phase->is_string() || !phaseFromName(phase->get<std::string>(), touch.phase)) return false;
    if (x == line.end() || !x->is_number() || y == line.end() || !y->is_number()) return false;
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
        const auto line = nlohmann::json::parse(text, nullptr, false);
        bool ok = line.is_object();
        if (ok && !line.contains("phase")) {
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
