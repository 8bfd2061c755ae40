#pragma once
// What the command line asks of the plays, on the stage scenes as the stage factory makes
// them: --record writes the touches of the first stage played, --replay plays a recording into
// it, --autoplay has the solver find a winning drag for every stage and plays it. Each of them
// starts the stage with the stage-1 tutorial counted as done, so stage 1 plays like the others,
// and saves it as done as a player's finished tutorial is: the tutorial is not shown later to a
// player whose stages were already played this way.
#include <memory>
#include <optional>
#include <string>

#include "autoplay/SimulationWorkers.h"
#include "engine/app/render_view.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_replayer.h"

struct PlaybackOptions {
    bool autoplay = false;
    std::string record;  // write the touches of the first stage played here
    std::string replay;  // play the touches recorded here into the first stage
    // The screen the game runs on, which the autoplay's plans are searched for.
    engine::Size screen{1080, 1920};
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FIXED_WIDTH;
};

class StagePlayback {
public:
    // Sets up what the options ask. The autoplay's simulation workers are forked here, so call
    // it before the application opens a window or starts threads. False with a one-line
    // reason when a file cannot be read or written, or the replay names no stage of the game.
    bool start(const PlaybackOptions& options, std::string& error);
    ~StagePlayback();

    // The stage the replay was recorded on; nothing without a replay.
    std::optional<int> replayStage() const { return replayStage_; }

private:
    void onStageScene(engine::Scene* scene, int stage);
    static void countTutorialDone();
    void replayInto(engine::Scene* scene, std::vector<engine::RecordedTouch> touches);
    void autoplay(engine::Scene* scene, int stage);

    PlaybackOptions options_;
    std::optional<engine::InputRecorder> recorder_;
    std::optional<engine::TouchRecording> recording_;
    std::optional<int> replayStage_;
    std::unique_ptr<engine::InputReplayer> replayer_;
    std::unique_ptr<SimulationWorkers> workers_;
    bool firstStageSeen_ = false;
};
