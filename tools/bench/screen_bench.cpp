// Frame cost of every screen, headless at 1080x1920 and drawn, as a share of the 16.7 ms a
// frame may take at 60 frames per second: the title, stage select, collection and each of the
// thirty stages (from a second after its entry, the wig falling, until it is decided).
// Pictures are given a second on screen first, as a player sees them: the renderer keeps its
// copies at the drawn size from the second time a picture is drawn at one size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game_setup.h"
#include "scenes/CollectionScene.h"
#include "scenes/StageSelectScene.h"
#include "scenes/TitleScene.h"
#include "stages/StageFactory.h"

namespace {

constexpr double kBudgetSeconds = 1.0 / 60;
constexpr int kSettleFrames = 60;
// A stage is measured over this many frames of play, then started again.
constexpr int kStageFrames = 240;

void ScreenFrameShare(benchmark::State& state, const std::function<engine::Scene*()>& makeScene, bool stage) {
    prepareGame();
    engine::HeadlessHarness harness({.screen = engine::Size(1080, 1920)});
    Game::getInstance()->init();
    Game::getInstance()->gameTutorDone = true;
    const auto start = [&] {
        harness.runScene(makeScene());
        harness.step(kSettleFrames);
    };
    start();
    int frame = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (stage && frame == kStageFrames) {
            state.PauseTiming();
            start();
            frame = 0;
            state.ResumeTiming();
        }
        const auto before = std::chrono::steady_clock::now();
        harness.director().stepFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        ++frame;
    }
    state.counters["frame_ms"] = 1e3 * seconds / double(state.iterations());
    state.counters["budget_share"] = seconds / double(state.iterations()) / kBudgetSeconds;
    endGame();
}

void registerScreens() {
    const auto menu = [](const char* name, engine::Scene* (*scene)()) {
        benchmark::RegisterBenchmark((std::string("ScreenFrameShare/") + name).c_str(),
                                     [scene](benchmark::State& state) { ScreenFrameShare(state, scene, false); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    };
    menu("title", TitleScene::scene);
    menu("stage_select", StageSelectScene::scene);
    menu("collection", CollectionScene::scene);
    for (int n = 1; n <= StageFactory::STAGE_COUNT; ++n) {
        char name[48];
        std::snprintf(name, sizeof name, "ScreenFrameShare/stage_%02d", n);
        benchmark::RegisterBenchmark(name,
                                     [n](benchmark::State& state) {
                                         ScreenFrameShare(
                                             state,
                                             [n] {
                                                 Game::getInstance()->currentStage = n;
                                                 return StageFactory::createScene(n);
                                             },
                                             true);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    }
}

const bool registered = (registerScreens(), true);

}  // namespace
