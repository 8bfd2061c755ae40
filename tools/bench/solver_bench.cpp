// The solver's speed: logic-only frames per second over all thirty stages, each played by the
// same fixed random drags in this process; and solver attempts (whole plays of one plan) per
// second through the forked simulation workers, one per core, against a single worker.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <thread>

#include "GameEngine/PEShapeCache.h"
#include "autoplay/PlanSearch.h"
#include "autoplay/SimulationWorkers.h"
#include "autoplay/StageSimulation.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "stages/StageFactory.h"

namespace {

// Plays the first four of the sixty fixed plans; it must stay at or below kAttemptsPerStage,
// because the plans are indexed without a bounds check.
constexpr int kPlansPerStage = 4;
// As many as one round of the search plays.
constexpr int kAttemptsPerStage = 60;

// Both benchmarks call this first; the static flag lets the setup run once per process, so the
// search path and the body file are not added a second time.
void prepareSolverProcess() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    engine::setLogToStderr(false);
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(WIG_RESOURCES_DIR);
    files->addSearchPath("artworks");
    const auto saves = std::filesystem::temp_directory_path() / "wig-solver-bench";
    std::filesystem::create_directories(saves);
    files->setWritablePath(saves.string() + "/");
    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
    PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist");
}

// The same random plans every run.
std::vector<DragPlan> fixedPlans() {
    // The constant seed restarts the same number sequence on each call, so both benchmarks draw
    // from an identical list.
    std::mt19937_64 random(7);
    std::vector<DragPlan> plans;
    for (int i = 0; i < kAttemptsPerStage; ++i)
        plans.push_back(randomPlan(random, 640));
    return plans;
}

void LogicOnlyFramesAllStages(benchmark::State& state) {
    prepareSolverProcess();
    const auto plans = fixedPlans();
    double frames = 0;
    for (auto _ : state) {
        for (int stage = 1; stage <= StageFactory::STAGE_COUNT; ++stage) {
            const StageSetup setup{.stage = stage};
            // The survey only supplies the start point the drags are built from, so its cost is
            // kept off the clock; building the touches is timed with the play.
            state.PauseTiming();
            const engine::Vec2 start = surveyStage(setup).ojisanStart;
            state.ResumeTiming();
            for (int p = 0; p < kPlansPerStage; ++p) {
                const auto touches = dragTouches(plans[size_t(p)], start, MAX_PLAY_FRAMES);
                // The frame index counts from zero: a play ending at frame 299 adds 300.
                frames += double(playStage(setup, touches).frame + 1);
            }
        }
    }
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(LogicOnlyFramesAllStages)->Unit(benchmark::kMillisecond)->Iterations(3);

void SolverAttempts(benchmark::State& state) {
    prepareSolverProcess();
    // Built after the preparation, so processes forked from here inherit its state, and before the
    // loop, so construction is not timed.
    SimulationWorkers workers(int(state.range(0)));
    const auto plans = fixedPlans();
    double attempts = 0;
    for (auto _ : state) {
        for (int stage = 1; stage <= StageFactory::STAGE_COUNT; ++stage) {
            const StageSetup setup{.stage = stage};
            // Unlike in the logic-only benchmark, the survey is timed here, though it adds no
            // attempts.
            const StageLayout layout = workers.survey(setup);
            attempts += double(workers.play(setup, layout.ojisanStart, plans, MAX_PLAY_FRAMES).size());
        }
    }
    state.counters["attempts_per_s"] = benchmark::Counter(attempts, benchmark::Counter::kIsRate);
    state.counters["workers"] = double(workers.size());
}
// Workers burn CPU in other processes, so the rate must use wall time. An unknown core count of 0
// becomes 1.
BENCHMARK(SolverAttempts)
    ->Arg(1)
    ->Arg(int(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
