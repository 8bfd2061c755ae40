// Memory over many scene changes, headless at 1080x1920 and drawn: the menus and the stages
// replaced one after another a thousand times, a few frames each, with the resident set of
// this process before (after a first round, once the libraries and caches are in) and after.
// Flat is right: a scene change drops the pictures the next scene does not use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "game_setup.h"
#include "scenes/CollectionScene.h"
#include "scenes/StageSelectScene.h"
#include "scenes/TitleScene.h"
#include "stages/StageFactory.h"

namespace {

constexpr int kReplacements = 1000;
constexpr int kFramesEach = 3;

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

engine::Scene* sceneNumber(int i) {
    switch (i % 4) {
    case 0: return TitleScene::scene();
    case 1: return StageSelectScene::scene();
    case 2: return CollectionScene::scene();
    default: {
        const int stage = (i / 4) % StageFactory::STAGE_COUNT + 1;
        Game::getInstance()->currentStage = stage;
        return StageFactory::createScene(stage);
    }
    }
}

void SceneReplacementMemory(benchmark::State& state) {
    prepareGame();
    long before = 0, after = 0;
    for (auto _ : state) {
        engine::HeadlessHarness harness({.screen = engine::Size(1080, 1920)});
        Game::getInstance()->init();
        Game::getInstance()->gameTutorDone = true;
        for (int i = 0; i < kReplacements; ++i) {
            if (i == 2 * 4 * StageFactory::STAGE_COUNT / 4) before = residentKilobytes();
            harness.runScene(sceneNumber(i));
            harness.step(kFramesEach);
        }
        after = residentKilobytes();
        endGame();
    }
    state.counters["rss_before_mb"] = double(before) / 1024;
    state.counters["rss_after_mb"] = double(after) / 1024;
    state.counters["replacements"] = kReplacements;
}
BENCHMARK(SceneReplacementMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
