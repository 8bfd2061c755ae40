// The game as a whole process, run by the bench as a player's shell would run it:
//  - start-up: the game headless at 1080x1920 from exec to its first frame and exit, against the
//    bare program (bare_frame.c: SDL's software renderer over the same surface, one cleared
//    frame presented), run alternately, medians of each and their ratio;
//  - memory: the main process's peak resident set through the autoplay of all thirty stages
//    (its simulation workers are processes of their own and not counted), the journal showing
//    that the last one was won.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "quiet_process.h"

namespace {

// Game seconds the autoplay takes through all thirty stages to the title after the last (it
// shows at 450.6 s); the bench checks the journal that the thirtieth was won.
constexpr const char* kAutoplaySeconds = "460";
constexpr int kLastStage = 30;

bool finished(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds from spawning to a clean exit; negative when it failed.
double timeRun(const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnQuietly(arguments);
    if (pid < 0 || !finished(pid)) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void StartUpAgainstBareProgram(benchmark::State& state) {
    const std::string data = scratchFolder("wig-process-bench");
    std::vector<double> game, bare;
    for (auto _ : state) {
        // One frame of game time is one stepped and drawn frame.
        const double ours = timeRun({WIG_GAME, "--headless", "--seconds", "0.016", "--data-dir", data});
        const double theirs = timeRun({WIG_BARE_FRAME});
        if (ours < 0 || theirs < 0) {
            state.SkipWithError("a process failed");
            break;
        }
        game.push_back(ours);
        bare.push_back(theirs);
    }
    std::filesystem::remove_all(data);
    if (game.empty()) return;
    state.counters["game_ms"] = 1e3 * median(game);
    state.counters["bare_ms"] = 1e3 * median(bare);
    state.counters["game_over_bare"] = median(game) / median(bare);
}
BENCHMARK(StartUpAgainstBareProgram)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The high-water mark of a live process's resident set, in kilobytes (0 when gone).
long peakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// The highest stage the journal says was won (0 for none).
int lastStageWon(const std::string& journal) {
    std::ifstream lines(journal);
    int last = 0;
    const std::string result = "\"event\":\"result\",\"stage\":";
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(result);
        if (at == std::string::npos || line.find("\"won\":true") == std::string::npos) continue;
        last = std::max(last, std::atoi(line.c_str() + at + result.size()));
    }
    return last;
}

void AutoplayPeakMemory(benchmark::State& state) {
    const std::string data = scratchFolder("wig-process-bench");
    const std::string journal = data + "/journal.txt";
    long peak = 0;
    for (auto _ : state) {
        const pid_t pid = spawnQuietly({WIG_GAME, "--headless", "--autoplay", "--seconds", kAutoplaySeconds, "--data-dir", data,
                                  "--journal", journal});
        if (pid < 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        // The mark only grows; read until the process is gone (a zombie reads as 0).
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            peak = std::max(peak, peakResidentKilobytes(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the autoplay did not end cleanly");
            break;
        }
        const int lastWon = lastStageWon(journal);
        state.counters["last_stage_won"] = lastWon;
        if (lastWon != kLastStage) {
            state.SkipWithError("the autoplay did not win the last stage in its time");
            break;
        }
    }
    std::filesystem::remove_all(data);
    state.counters["peak_rss_mb"] = double(peak) / 1024;
}
BENCHMARK(AutoplayPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
