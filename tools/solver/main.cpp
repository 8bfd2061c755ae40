// Finds a winning drag plan for stages on a screen, writes it as a replay file, and measures
// each stage's difficulty: how many of a fixed set of random plans win, and how many unsteady
// copies of the winning plan (each waypoint a little off in place and time) still win.
//
//   solver [--stage N | --all] [--screen WxH] [--out DIR] [--difficulty N] [--jobs K] [--seed S]
//          [--survey]
//
// --survey prints, instead, where the wig goes when the ojisan stays out of its way (one line
// every 10 frames), to see why a stage will not play.
// Replays are written as DIR/stageNN_WxH.jsonl (default DIR: tests/replays of the source tree).
// The committed replays come from `solver --all` and `solver --all --screen 640x960`; the search
// is seeded, so the same build writes the same files.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "autoplay/PlanSearch.h"
#include "autoplay/ReplayFile.h"
#include "engine/storage/file_utils.h"
#include "stages/StageFactory.h"

namespace {

struct Options {
    int firstStage = 1;
    int lastStage = StageFactory::STAGE_COUNT;
    engine::Size screen{1080, 1920};
    std::string out = WIG_SOURCE_DIR "/tests/replays";
    int difficultyPlans = 200;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    uint64_t seed = 1;
    bool survey = false;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--all") continue;
        if (arg == "--survey") {
            o.survey = true;
            continue;
        }
        if (!value) return false;
        ++i;
        if (arg == "--stage") {
            o.firstStage = o.lastStage = std::atoi(value);
            if (o.firstStage < 1 || o.firstStage > StageFactory::STAGE_COUNT) return false;
        } else if (arg == "--screen") {
            int w = 0, h = 0;
            if (std::sscanf(value, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return false;
            o.screen = engine::Size(float(w), float(h));
        } else if (arg == "--out") {
            o.out = value;
        } else if (arg == "--difficulty") {
            o.difficultyPlans = std::atoi(value);
        } else if (arg == "--jobs") {
            o.jobs = std::max(1, std::atoi(value));
        } else if (arg == "--seed") {
            o.seed = std::strtoull(value, nullptr, 10);
        } else {
            return false;
        }
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printSurvey(const StageLayout& layout, int stage) {
    std::printf("stage %d: ojisan at (%.1f, %.1f), wig level on the head at y %.1f\n", stage,
                layout.ojisanStart.x, layout.ojisanStart.y,
                layout.ojisanStart.y + layout.headHeight);
    for (size_t f = 0; f < layout.freeFallPath.size(); f += 10)
        std::printf("  frame %4zu  wig (%.1f, %.1f)\n", f, layout.freeFallPath[f].x,
                    layout.freeFallPath[f].y);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "solver: usage: solver [--stage N | --all] [--screen WxH] [--out DIR] "
                     "[--difficulty N] [--jobs K] [--seed S] [--survey]\n");
        return 2;
    }
    engine::FileUtils::getInstance()->setResourceRoot(WIG_RESOURCES_DIR);
    SimulationWorkers workers(options.jobs);
    const std::string screen =
        std::to_string(int(options.screen.width)) + "x" + std::to_string(int(options.screen.height));
    if (options.survey) {
        for (int stage = options.firstStage; stage <= options.lastStage; ++stage)
            printSurvey(workers.survey({.stage = stage, .screen = options.screen}), stage);
        return 0;
    }
    std::printf("stage  screen     won  frame  plans  solve_s  random_wins  unsteady_wins\n");
    int failures = 0;
    for (int stage = options.firstStage; stage <= options.lastStage; ++stage) {
        const StageSetup setup{.stage = stage, .screen = options.screen};
        const auto started = std::chrono::steady_clock::now();
        const auto found = findWinningPlan(workers, setup, {.seed = options.seed});
        const double solveSeconds = secondsSince(started);
        const int randomWins = countRandomWins(workers, setup, options.difficultyPlans);
        const int unsteadyWins =
            found ? countUnsteadyWins(workers, setup, *found, options.difficultyPlans) : 0;
        if (found) {
            writeReplayFile(replayFilePath(options.out, stage, options.screen), setup, *found);
        } else {
            ++failures;
        }
        std::printf("%5d  %-9s  %-3s  %5lld  %5d  %7.2f  %6d/%-5d  %6d/%d\n", stage,
                    screen.c_str(), found ? "yes" : "no",
                    found ? (long long)found->outcome.frame : -1LL, found ? found->plansTried : 0,
                    solveSeconds, randomWins, options.difficultyPlans, unsteadyWins,
                    options.difficultyPlans);
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
