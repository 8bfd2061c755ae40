#pragma once
// Plays stages in parallel, one simulation per worker process. The engine's director and the
// game state exist once per process, so a thread cannot have its own; each worker is forked once,
// before the caller starts threads or opens a window, and keeps its own director, world and
// game state for every play it is given. Jobs and answers travel as JSON lines over pipes.
// The answers of a batch come back in the order of its jobs, whichever worker played them, so
// a search over the batch gives the same result with any number of workers.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/DragPlan.h"
#include "autoplay/StageSimulation.h"

class SimulationWorkers {
public:
    // Forks count workers (at least one). In each, the process is first made fit to simulate:
    // silent audio, no journal, no log on stderr, a scratch data directory, the body file
    // loaded, no stage-scene observer. The scratch directories live in one "wig-worker-*"
    // folder under the temporary directory, removed when the workers end, also when this
    // process is killed or a worker crashes.
    explicit SimulationWorkers(int count);
    ~SimulationWorkers();
    SimulationWorkers(const SimulationWorkers&) = delete;
    SimulationWorkers& operator=(const SimulationWorkers&) = delete;

    int size() const { return static_cast<int>(workers_.size()); }

    StageLayout survey(const StageSetup& setup);
    // Each plan played from the stage's start with the ojisan at start, lifted at endFrame.
    std::vector<PlayOutcome> play(const StageSetup& setup, engine::Vec2 start,
                                  const std::vector<DragPlan>& plans, int endFrame);

private:
    struct Worker {
        pid_t pid = -1;
        FILE* jobs = nullptr;
        FILE* answers = nullptr;
    };

    static void serve(FILE* jobs, FILE* answers);
    // Sends every job, keeping each worker busy with one at a time; answers by job index.
    std::vector<nlohmann::json> run(const std::vector<nlohmann::json>& jobs);

    std::vector<Worker> workers_;
    std::string scratch_;
};
