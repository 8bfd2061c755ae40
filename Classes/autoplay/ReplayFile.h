#pragma once
// A winning play kept as a replay: the touch recording of the plan, with a first note saying
// which stage and screen it wins and in which frame, and the plan it came from.
#include <optional>
#include <string>

#include "autoplay/PlanSearch.h"

struct ReplayExpectation {
    int stage = 0;
    engine::Size screen;
    int64_t wonFrame = 0;
};

// dir/stageNN_WxH.jsonl
std::string replayFilePath(const std::string& dir, int stage, engine::Size screen);
bool writeReplayFile(const std::string& path, const StageSetup& setup, const WinningPlan& win);
// The stage the recording's first stage note names; nothing, with the reason in error, when no
// note names one or the stage it names is not one of the game's.
std::optional<int> recordedStage(const engine::TouchRecording& recording, std::string& error);
// The note of a recording written by writeReplayFile; nothing (logged) when it lacks one.
std::optional<ReplayExpectation> replayExpectation(const engine::TouchRecording& recording);
