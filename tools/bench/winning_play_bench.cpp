// The worst frame of a whole winning play of each stage, headless at 1080x1920 and drawn, against
// the 16.7 ms budget: a stage's committed replay from the loading scene's fade through the catch (which
// captures the screen), the win a second later (the saves of the result, the success panel)
// and the panel's count, every frame timed. Also reported: the catch's and the win's frames, and
// the worst frame after the win (the panel's count, an unlock notice, the rate dialog).
// Saves go to a scratch folder on disk, so the win's durable commits are real ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/Game.h"
#include "autoplay/ReplayFile.h"
#include "engine/app/headless_harness.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/input_replayer.h"
#include "engine/input/touch_recording.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game_setup.h"
#include "scenes/MenuParts.h"
#include "stages/StageFactory.h"

namespace {

constexpr double kBudgetSeconds = 1.0 / 60;
// After the catch: the second until the win, and two more for the panel's count and notice.
constexpr int kFramesAfterCatch = 180;
constexpr int kWinDelayFrames = 60;

void WorstFrameOfAWinningPlay(benchmark::State& state) {
    prepareGame();
    const int stage = int(state.range(0));
    const engine::Size screen(1080, 1920);
    engine::TouchRecording recording;
    std::string error;
    if (!engine::readTouchRecording(replayFilePath(WIG_SOURCE_DIR "/tests/replays", stage, screen), recording, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int64_t caughtAt = replayExpectation(recording)->wonFrame;
    double worst = 0, atCatch = 0, atWin = 0, afterWin = 0;
    int64_t worstFrame = 0;
    for (auto _ : state) {
        engine::HeadlessHarness harness({.screen = screen});
        Game* game = Game::getInstance();
        game->init();
        game->currentStage = stage;
        game->currentCharacter = 0;
        game->gameTutorDone = true;
        engine::Scene* scene = StageFactory::createScene(stage);
        engine::InputReplayer replayer(recording.touches);
        replayer.follow(scene);
        harness.director().getEventDispatcher()->setTouchFilter(&replayer);
        // The loading scene's way in: a fade, the stage entered halfway through it.
        harness.runScene(engine::Scene::create());
        replaceSceneWithFade(scene, MENU_FADE_SECONDS);
        while (!scene->isRunning()) harness.step();
        for (int64_t frame = 0; frame <= caughtAt + kFramesAfterCatch; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            harness.director().stepFrame();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > worst) {
                worst = seconds;
                worstFrame = frame;
            }
            if (frame == caughtAt) atCatch = std::max(atCatch, seconds);
            if (std::abs(frame - (caughtAt + kWinDelayFrames)) <= 1) atWin = std::max(atWin, seconds);
            if (frame > caughtAt + kWinDelayFrames + 1) afterWin = std::max(afterWin, seconds);
        }
        harness.director().finishCaptures();
        harness.director().getEventDispatcher()->setTouchFilter(nullptr);
        endGame();
    }
    state.counters["worst_ms"] = 1e3 * worst;
    state.counters["worst_over_budget"] = worst / kBudgetSeconds;
    state.counters["worst_at_frame"] = double(worstFrame);
    state.counters["caught_at_frame"] = double(caughtAt);
    state.counters["catch_frame_ms"] = 1e3 * atCatch;
    state.counters["win_frame_ms"] = 1e3 * atWin;
    state.counters["after_win_worst_ms"] = 1e3 * afterWin;
}

}  // namespace

// Every stage; the worst of three plays each.
BENCHMARK(WorstFrameOfAWinningPlay)->DenseRange(1, 30)->Iterations(3)->Unit(benchmark::kMillisecond);
