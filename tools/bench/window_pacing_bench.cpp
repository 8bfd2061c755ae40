// The game in a window, as a player has it, on an X server the bench starts for itself (Xvfb at
// 1280x1024): the title left alone, the stage select left alone (a screen that does not move),
// and the title with the pointer dragging across it.
//  - frame intervals: from the game's own line per frame it stepped and drew (WIG_PRESENT_LOG,
//    written when the frame is done): between those frames (the loop's pacing) and between the
//    ones presented (a frame that would look the same as the one shown is left out); and, seen
//    from outside, from the X server's damage reports on the game's window (a report each time
//    new pixels reached it); median, 99th percentile, max;
//  - CPU: user + system seconds of the game process (all its threads, the renderer's included)
//    per wall second, and apart the same for the helper processes it started (the browser
//    engine's, when a web view is shown);
//  - input: the pointer pressed and moved through XTest, each event stamped when the server
//    has it; for each, the first frame whose logic steps had handed it to the scene, and the
//    delay from sending to the end of that frame; how many of those frames were left out as
//    looking the same (the picture did not change); frames drawn while an input the game had
//    already taken in was not yet stepped (none is right).
// Skipped, saying so, without Xvfb. WIG_BENCH_GAME names another build of the game to measure in
// its place (one built from an earlier commit, side by side).
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quiet_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long the title is watched, and how long the pointer drags across it.
constexpr double kIdleSeconds = 5;
constexpr double kDragSeconds = 3;
// A menu screen's entrance animation is over this long after its scene starts.
constexpr double kSceneSettleSeconds = 2;
// The pointer moves every so often while dragging: not a multiple of the frame interval, so that
// the inputs fall at every point of a frame.
constexpr double kMoveEverySeconds = 0.023;

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Asks a process to end, and makes it if it will not within a few seconds.
void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 100; ++tries) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        sleepSeconds(0.05);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server of the bench's own on a free display number.
struct XServer {
    pid_t pid = -1;
    std::string display;

    bool start(const std::string& program) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = spawnQuietly({program, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (pid > 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    ~XServer() { stop(pid); }
};

// The fields of /proc/PID/stat from the third (the state) on: the command name before them, in
// brackets, may hold spaces. Empty when the process is gone.
std::vector<std::string> statFields(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::stringstream words(text.substr(close + 2));
    for (std::string field; words >> field;) fields.push_back(field);
    return fields;
}

// User plus system seconds a process has run, all its threads (fields 14 and 15).
double cpuSeconds(pid_t pid) {
    const std::vector<std::string> fields = statFields(pid);
    if (fields.size() < 13) return 0;
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / double(sysconf(_SC_CLK_TCK));
}

pid_t parentOf(pid_t pid) {
    const std::vector<std::string> fields = statFields(pid);
    return fields.size() < 2 ? 0 : std::atoi(fields[1].c_str());
}

// The CPU seconds of every process below this one (not itself).
double helperCpuSeconds(pid_t game) {
    double total = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        const pid_t pid = std::atoi(name.c_str());
        for (pid_t up = parentOf(pid), hops = 0; up > 1 && hops < 8; up = parentOf(up), ++hops)
            if (up == game) {
                total += cpuSeconds(pid);
                break;
            }
    }
    return total;
}

bool journalHasScene(const std::string& journal, const std::string& scene) {
    std::ifstream lines(journal);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"" + scene + "\"") != std::string::npos) return true;
    return false;
}

struct Present {
    double began, shown;
    long frame, takenIn, stepped;
    int presented;
};

// A build from before frames could be left out writes no sixth field: all were presented.
std::vector<Present> readPresents(const std::string& path) {
    std::vector<Present> presents;
    std::ifstream lines(path);
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        Present present{};
        if (!(fields >> present.began >> present.shown >> present.frame >> present.takenIn >> present.stepped)) break;
        if (!(fields >> present.presented)) present.presented = 1;
        presents.push_back(present);
    }
    return presents;
}

struct Spread {
    double median = 0, p99 = 0, max = 0;
};

Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) { return values[std::min(values.size() - 1, size_t(share * values.size()))]; };
    return {at(0.5), at(0.99), values.back()};
}

// Milliseconds between consecutive times within [from, to).
std::vector<double> intervalsMs(const std::vector<double>& times, double from, double to) {
    std::vector<double> intervals;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i - 1] >= from && times[i] < to) intervals.push_back(1e3 * (times[i] - times[i - 1]));
    return intervals;
}

// The X side: the game's window found by its process id, damage reports on it, and the pointer.
class WindowWatch {
public:
    explicit WindowWatch(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~WindowWatch() {
        if (display_) XCloseDisplay(display_);
    }
    bool connected() const { return display_ != nullptr; }

    // Waits for the game's mapped window and watches it.
    bool find(pid_t pid, double timeoutSeconds) {
        int errorBase = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &errorBase)) return false;
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        for (const double end = now() + timeoutSeconds; now() < end; sleepSeconds(0.1)) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) continue;
            for (unsigned i = 0; i < count && !window_; ++i)
                if (windowPid(children[i], pidAtom) == pid && isViewable(children[i])) window_ = children[i];
            if (children) XFree(children);
            if (window_) break;
        }
        if (!window_) return false;
        XDamageCreate(display_, window_, XDamageReportNonEmpty);
        XSync(display_, False);
        return true;
    }

    // Takes the damage reports come so far, stamping each when read.
    void collect() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damageEvent_ + XDamageNotify) {
                XDamageSubtract(display_, reinterpret_cast<XDamageNotifyEvent*>(&event)->damage, None, None);
                damages.push_back(now());
            }
        }
    }
    // Watches for this long, taking reports as they come.
    void watch(double seconds) {
        for (const double end = now() + seconds; now() < end;) {
            pollfd ready{ConnectionNumber(display_), POLLIN, 0};
            poll(&ready, 1, 2);
            collect();
        }
    }

    // A point of the window, as fractions of its size, in the root window's coordinates.
    void pointAt(double x, double y, int& rootX, int& rootY) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, window_, &attributes);
        Window child = 0;
        XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), int(x * attributes.width),
                              int(y * attributes.height), &rootX, &rootY, &child);
    }
    // Sends a pointer event and returns when the server has it.
    double move(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        return sent();
    }
    double button(bool down) {
        XTestFakeButtonEvent(display_, 1, down, CurrentTime);
        return sent();
    }

    std::vector<double> damages;

private:
    double sent() {
        XSync(display_, False);
        const double at = now();
        collect();
        return at;
    }
    long windowPid(Window window, Atom pidAtom) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = 0;
        if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success && data && items == 1)
            pid = long(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return pid;
    }
    bool isViewable(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
    }

    Display* display_;
    Window window_ = 0;
    int damageEvent_ = 0;
};

// The game on its own X server, waited for until its title has settled.
struct WindowedGame {
    XServer server;
    std::string folder;
    pid_t pid = -1;
    std::optional<WindowWatch> watch;
    std::string error;

    WindowedGame() {
        const std::string xvfb = findProgram("Xvfb");
        if (xvfb.empty()) {
            error = "Xvfb is not installed (apt-get install xvfb): no window to measure";
            return;
        }
        if (!server.start(xvfb)) {
            error = "Xvfb did not start";
            return;
        }
        folder = scratchFolder("wig-window-bench");
        const char* other = std::getenv("WIG_BENCH_GAME");
        pid = spawnQuietly({other && *other ? other : WIG_GAME, "--data-dir", folder, "--journal", folder + "/journal.jsonl"},
                    {"DISPLAY=" + server.display, "WIG_PRESENT_LOG=" + folder + "/presents.txt"});
        watch.emplace(server.display);
        if (pid < 0 || !watch->connected() || !watch->find(pid, 30)) {
            error = "the game's window did not appear";
            return;
        }
        waitForScene("TitleScene");
    }

    // Waits until the journal names the scene and its entrance is over; sets error when it does
    // not come.
    void waitForScene(const std::string& scene) {
        for (const double end = now() + 60; !journalHasScene(folder + "/journal.jsonl", scene); watch->watch(0.05))
            if (now() > end || waitpid(pid, nullptr, WNOHANG) == pid) {
                error = "the game did not reach its " + scene;
                return;
            }
        watch->watch(kSceneSettleSeconds);
    }
    ~WindowedGame() {
        watch.reset();
        stop(pid);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // Ends the game (it writes nothing more) and reads what it presented.
    std::vector<Present> finish() {
        stop(pid);
        pid = -1;
        return readPresents(folder + "/presents.txt");
    }
};

void reportIntervals(benchmark::State& state, const std::string& prefix, const std::vector<double>& intervals) {
    const Spread spread = spreadOf(intervals);
    state.counters[prefix + "median_ms"] = spread.median;
    state.counters[prefix + "p99_ms"] = spread.p99;
    state.counters[prefix + "max_ms"] = spread.max;
}

// When the frames were done: all of them, or only those presented.
std::vector<double> doneTimes(const std::vector<Present>& presents, bool presentedOnly) {
    std::vector<double> times;
    for (const Present& present : presents)
        if (present.presented || !presentedOnly) times.push_back(present.shown);
    return times;
}

// The figures of a game left alone on the screen it shows.
void measureIdle(benchmark::State& state, WindowedGame& game) {
    const double from = now();
    const double gameCpu = cpuSeconds(game.pid), helperCpu = helperCpuSeconds(game.pid);
    game.watch->watch(kIdleSeconds);
    const double to = now();
    const double wall = to - from;
    state.counters["cpu"] = (cpuSeconds(game.pid) - gameCpu) / wall;
    state.counters["helper_cpu"] = (helperCpuSeconds(game.pid) - helperCpu) / wall;
    const std::vector<Present> presents = game.finish();
    const std::vector<double> frames = intervalsMs(doneTimes(presents, false), from, to);
    const std::vector<double> shown = intervalsMs(doneTimes(presents, true), from, to);
    reportIntervals(state, "frame_", frames);
    reportIntervals(state, "present_", shown);
    reportIntervals(state, "x_damage_", intervalsMs(game.watch->damages, from, to));
    state.counters["frames_per_s"] = double(frames.size()) / wall;
    state.counters["presents_per_s"] = double(shown.size()) / wall;
    // Logic frames no drawn frame followed (a frame that ran two steps shows only the second).
    long skipped = 0;
    for (size_t i = 1; i < presents.size(); ++i)
        if (presents[i - 1].shown >= from && presents[i].shown < to) skipped += presents[i].frame - presents[i - 1].frame - 1;
    state.counters["logic_frames_not_drawn"] = double(skipped);
}

// Each case starts the game on its title, brings it where it is measured (which may fail, as
// the game's error), and measures.
template <typename Reach, typename Measure>
void runWindowed(benchmark::State& state, Reach reach, Measure measure) {
    for (auto _ : state) {
        WindowedGame game;
        if (game.error.empty()) reach(game);
        if (!game.error.empty()) {
            state.SkipWithError(game.error.c_str());
            break;
        }
        measure(state, game);
    }
}

void WindowIdleTitle(benchmark::State& state) {
    runWindowed(state, [](WindowedGame&) {}, measureIdle);
}
BENCHMARK(WindowIdleTitle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void WindowIdleStageSelect(benchmark::State& state) {
    const auto reachStageSelect = [](WindowedGame& game) {
        // The title's stage select button, then the pointer off the window.
        int x = 0, y = 0;
        game.watch->pointAt(0.5, 0.625, x, y);
        game.watch->move(x, y);
        game.watch->button(true);
        game.watch->button(false);
        game.watch->move(1279, 1023);
        game.waitForScene("StageSelectScene");
    };
    runWindowed(state, reachStageSelect, measureIdle);
}
BENCHMARK(WindowIdleStageSelect)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void measureDrag(benchmark::State& state, WindowedGame& game) {
    WindowWatch& watch = *game.watch;
    // Across the character strip, from a third of the width to two thirds and back.
    int left = 0, right = 0, y = 0;
    watch.pointAt(0.35, 0.25, left, y);
    watch.pointAt(0.65, 0.25, right, y);
    // Moving onto the window is no input of the game's (no button is down): not counted.
    watch.move(left, y);
    watch.watch(0.2);
    std::vector<double> sentAt;
    const double from = now(), gameCpu = cpuSeconds(game.pid);
    sentAt.push_back(watch.button(true));
    for (int move = 1; now() < from + kDragSeconds; ++move) {
        const double phase = std::fmod(move * 0.04, 2.0);
        const double along = phase < 1 ? phase : 2 - phase;
        sentAt.push_back(watch.move(int(std::lround(left + along * (right - left))), y));
        watch.watch(kMoveEverySeconds);
    }
    sentAt.push_back(watch.button(false));
    watch.watch(0.5);
    const double to = now();
    state.counters["cpu"] = (cpuSeconds(game.pid) - gameCpu) / (to - from);
    const std::vector<Present> presents = game.finish();

    // The game counts every input since it started: the drag's come after what the last
    // frame before it had taken in.
    long before = 0;
    for (const Present& present : presents)
        if (present.shown < from) before = present.takenIn;
    std::vector<double> latencies;
    size_t next = 0;
    long frames = 0, stale = 0, takenIn = before, leftOut = 0;
    for (const Present& present : presents) {
        if (present.shown < from) continue;
        ++frames;
        if (present.stepped < present.takenIn) ++stale;
        takenIn = present.takenIn;
        for (; next < sentAt.size() && present.stepped - before >= long(next + 1); ++next) {
            latencies.push_back(1e3 * (present.shown - sentAt[next]));
            if (!present.presented) ++leftOut;
        }
    }
    state.counters["inputs_sent"] = double(sentAt.size());
    state.counters["inputs_taken_in"] = double(takenIn - before);
    state.counters["inputs_shown"] = double(latencies.size());
    state.counters["frames"] = double(frames);
    state.counters["inputs_whose_frame_looked_the_same"] = double(leftOut);
    state.counters["frames_with_input_not_stepped"] = double(stale);
    const Spread latency = spreadOf(latencies);
    state.counters["input_to_present_median_ms"] = latency.median;
    state.counters["input_to_present_p99_ms"] = latency.p99;
    state.counters["input_to_present_max_ms"] = latency.max;
    reportIntervals(state, "frame_", intervalsMs(doneTimes(presents, false), from, to));
    reportIntervals(state, "present_", intervalsMs(doneTimes(presents, true), from, to));
}

void WindowDragOnTitle(benchmark::State& state) {
    runWindowed(state, [](WindowedGame&) {}, measureDrag);
}
BENCHMARK(WindowDragOnTitle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
