/*
 * Hooks into the stage factory and, for the stage scenes it reports, records touches, replays
 * them, or searches for a winning drag and plays it. start() prepares what the options need and
 * installs the observer; onStageScene() then picks one job, which reaches the game as a touch
 * filter on the director's dispatcher. The recorder and replayer are owned here while the
 * dispatcher is handed plain pointers to them, so the destructor unhooks both.
 */
#include "autoplay/StagePlayback.h"

#include <thread>

#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/StoredKeys.h"
#include "autoplay/ButtonPress.h"
#include "autoplay/PlanSearch.h"
#include "autoplay/ReplayFile.h"
#include "autoplay/VideoWatch.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "stages/StageFactory.h"

namespace {

engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

bool StagePlayback::start(const PlaybackOptions& options, std::string& error) {
    options_ = options;
    if (!options.replay.empty()) {
        engine::TouchRecording recording;
        if (!engine::readTouchRecording(options.replay, recording, error)) {
            error = "replay: " + error;
            return false;
        }
        // The stage number is read while recording is still whole; its contents are moved into
        // recording_ just below.
        replayStage_ = recordedStage(recording, error);
        if (!replayStage_) {
            error = "replay: " + options.replay + ": " + error;
            return false;
        }
        recording_ = std::move(recording);
    }
    if (!options.record.empty()) {
        recorder_.emplace();
        if (!recorder_->open(options.record)) {
            error = "cannot write the recording " + options.record;
            return false;
        }
    }
    if (options.autoplay) {
        workers_ = std::make_unique<SimulationWorkers>(int(std::thread::hardware_concurrency()));
        ButtonPress::pressOfferedButtons(true);
        VideoWatch::watchOneVideo(true);
    }
    // The observer captures this, so the object must stay at its address until the destructor
    // clears the observer.
    if (recording_ || recorder_ || workers_)
        StageFactory::setSceneObserver([this](engine::Scene* s, int n) { onStageScene(s, n); });
    return true;
}

StagePlayback::~StagePlayback() {
    StageFactory::setSceneObserver({});
    if (workers_) {
        ButtonPress::pressOfferedButtons(false);
        VideoWatch::watchOneVideo(false);
    }
    engine::TouchFilter* mine[] = {recorder_ ? &*recorder_ : nullptr, replayer_.get()};
    // Only a filter set by this object is removed; one installed by something else since then
    // stays in place.
    for (engine::TouchFilter* filter : mine)
        if (filter && dispatcher().getTouchFilter() == filter) dispatcher().setTouchFilter(nullptr);
}

void StagePlayback::onStageScene(engine::Scene* scene, int stage) {
    countTutorialDone();
    // Autoplay comes first and serves every stage; replay goes before recording, and both act on
    // the first stage alone.
    if (workers_) {
        autoplay(scene, stage);
        return;
    }
    if (firstStageSeen_) return;
    firstStageSeen_ = true;
    if (recording_) {
        replayInto(scene, recording_->touches);
    } else if (recorder_) {
        const engine::Size screen = options_.screen;
        recorder_->writeNote({{"stage", stage}, {"screen", {screen.width, screen.height}}});
        recorder_->follow(scene);
        dispatcher().setTouchFilter(&*recorder_);
    }
}

void StagePlayback::countTutorialDone() {
    Game& game = *Game::getInstance();
    // This runs for every stage scene, but the early return limits the save to a game that has not
    // finished the tutorial.
    if (game.gameTutorDone) return;
    game.gameTutorDone = true;
    DataManager::getInstance()->saveData(GAME_TUTOR_KEY, true, true);
}

void StagePlayback::replayInto(engine::Scene* scene, std::vector<engine::RecordedTouch> touches) {
    replayer_ = std::make_unique<engine::InputReplayer>(std::move(touches));
    replayer_->follow(scene);
    dispatcher().setTouchFilter(replayer_.get());
}

void StagePlayback::autoplay(engine::Scene* scene, int stage) {
    // The search needs this game's own screen and character, since a plan found for another screen
    // or body shape need not win here.
    const StageSetup setup{.stage = stage,
                           .screen = options_.screen,
                           .policy = options_.policy,
                           .character = Game::getInstance()->currentCharacter};
    const auto win = findWinningPlan(*workers_, setup);
    if (!win) {
        engine::log("StagePlayback: no winning drag found for stage %d", stage);
        return;
    }
    engine::log("StagePlayback: stage %d wins in frame %lld after %d plans", stage,
                static_cast<long long>(win->outcome.frame), win->plansTried);
    replayInto(scene, win->touches());
}
