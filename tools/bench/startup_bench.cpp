// Start-up to the first frame, headless at 1080x1920: the game's launch (design resolution,
// game state, body file, saved progress, the splash scene with its pictures) and the first
// stepped and drawn frame, measured once. Run it alone (--benchmark_filter=StartUp) for a cold
// start: the benches before it in the same process leave pictures and the body file cached.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Game.h"
#include "app/GameApplication.h"
#include "engine/app/headless_harness.h"
#include "engine/scene/director.h"
#include "game_setup.h"

namespace {

void StartUpToFirstFrame(benchmark::State& state) {
    prepareGame();
    for (auto _ : state) {
        engine::HeadlessHarness harness({.screen = engine::Size(1080, 1920)});
        GameApplication application({}, {});
        const auto start = std::chrono::steady_clock::now();
        const bool launched = application.applicationDidFinishLaunching();
        harness.director().stepFrame();
        const auto end = std::chrono::steady_clock::now();
        state.counters["first_frame_ms"] = std::chrono::duration<double, std::milli>(end - start).count();
        if (!launched) state.SkipWithError("the game did not launch");
        endGame();
    }
}

}  // namespace

BENCHMARK(StartUpToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
