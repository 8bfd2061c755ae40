// Frame cost of a busy stage, headless at 1080x1920 and drawn: stage 25 (three turning bars,
// three decoy wigs and the wig over the background and the ojisan), the logic step and the
// drawing measured apart, against the 16.7 ms a frame may take at 60 frames per second.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "engine/scene/director.h"
#include "game_setup.h"
#include "paired_timing.h"
#include "stages/Stage025.h"

namespace {

// A play from the stage's entry through the wig's release and its run over the bars.
constexpr int kFramesPerPlay = 420;
constexpr double kBudgetSeconds = 1.0 / 60;

void StageFrameAgainstBudget(benchmark::State& state) {
    prepareGame();
    engine::HeadlessHarness harness({.screen = engine::Size(1080, 1920)});
    Game::getInstance()->init();
    Game::getInstance()->currentStage = 25;
    harness.runScene(Stage025::scene());
    engine::Director& director = harness.director();
    PairedTiming timing;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerPlay) {
            state.PauseTiming();
            harness.runScene(Stage025::scene());
            frame = 0;
            state.ResumeTiming();
        }
        timing.run([&] { director.stepLogic(); }, [&] { director.drawFrame(); });
        ++frame;
    }
    const double frames = static_cast<double>(state.iterations());
    const double logicTime = timing.firstSeconds;
    const double drawTime = timing.secondSeconds;
    state.counters["logic_ms"] = 1e3 * logicTime / frames;
    state.counters["draw_ms"] = 1e3 * drawTime / frames;
    state.counters["frame_over_budget"] = (logicTime + drawTime) / frames / kBudgetSeconds;
    endGame();
}

}  // namespace

BENCHMARK(StageFrameAgainstBudget)->Unit(benchmark::kMillisecond)->MinTime(2.0);
