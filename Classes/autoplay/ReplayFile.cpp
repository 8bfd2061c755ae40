/*
 * Writes a winning plan out as a touch recording and reads back what its notes say.
 * writeReplayFile puts stage, screen, winning frame and plan into one note. recordedStage needs
 * only the stage and so also takes recordings with less in them, while replayExpectation wants the
 * stage, screen and winning frame together in one note.
 */
#include "autoplay/ReplayFile.h"

#include <cstdio>

#include "engine/base/log.h"
#include "stages/StageFactory.h"

std::string replayFilePath(const std::string& dir, int stage, engine::Size screen) {
    // Stage 3 on a 1280 by 720 screen gives "/stage03_1280x720.jsonl"; fractions of a size are
    // dropped.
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

std::optional<int> recordedStage(const engine::TouchRecording& recording, std::string& error) {
    for (const auto& note : recording.notes) {
        const auto stage = note.find("stage");
        if (stage == note.end()) continue;
        // The type is tested first, so a stage written as text is refused rather than compared.
        // The first note with a stage decides: a bad one ends the search even if a later note has
        // a good one.
        if (!stage->is_number_integer() || *stage < 1 || *stage > StageFactory::STAGE_COUNT) {
            error = "the recording's stage " + stage->dump() + " is not a stage of the game";
            return std::nullopt;
        }
        return stage->get<int>();
    }
    error = "the recording names no stage";
    return std::nullopt;
}

std::optional<ReplayExpectation> replayExpectation(const engine::TouchRecording& recording) {
    for (const auto& note : recording.notes) {
        const auto screen = note.find("screen");
        const auto wonFrame = note.find("won_frame");
        // The order matters: each value is known to exist before its type is tested, and the
        // screen is known to be a pair before its elements are read. A note that fails is passed
        // over, not treated as an error.
        if (wonFrame == note.end() || !wonFrame->is_number_integer() || screen == note.end() ||
            !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number() ||
            !(*screen)[1].is_number() || !note.contains("stage") || !note["stage"].is_number_integer())
            continue;
        return ReplayExpectation{note["stage"], engine::Size(note["screen"][0], note["screen"][1]),
                                 note["won_frame"]};
    }
    engine::log("ReplayFile: the recording says nothing of the stage it wins");
    return std::nullopt;
}
