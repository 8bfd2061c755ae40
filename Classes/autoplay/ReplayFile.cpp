#include "autoplay/ReplayFile.h"

#include <cstdio>

#include "engine/base/log.h"

std::string replayFilePath(const std::string& dir, int stage, engine::Size screen) {
    char name[64];
    std::snprintf(name, sizeof name, "/stage%02d_%dx%d.jsonl", stage, int(screen.width),
                  int(screen.height));
    return dir + name;
}

bool writeReplayFile(const std::string& path, const StageSetup& setup, const WinningPlan& win) {
    engine::TouchRecording recording;
    recording.notes.push_back({{"stage", setup.stage},
                               {"screen", {setup.screen.width, setup.screen.height}},
                               {"won_frame", win.outcome.frame},
                               {"plan", planToJson(win.plan)}});
    recording.touches = win.touches();
    return engine::writeTouchRecording(path, recording);
}

std::optional<ReplayExpectation> replayExpectation(const engine::TouchRecording& recording) {
    for (const auto& note : recording.notes) {
        if (!note.contains("won_frame") || !note.contains("stage") || !note.contains("screen"))
            continue;
        return ReplayExpectation{note["stage"], engine::Size(note["screen"][0], note["screen"][1]),
                                 note["won_frame"]};
    }
    engine::log("ReplayFile: the recording says nothing of the stage it wins");
    return std::nullopt;
}
