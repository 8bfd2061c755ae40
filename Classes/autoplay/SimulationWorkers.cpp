/*
 * Plays stages in forked child processes and gathers the results. The constructor forks the
 * workers, each joined to this process by two pipes; survey and play turn their arguments into
 * JSON jobs, run deals these out one line at a time, and serve, in the child, answers each with
 * one line. The keys written on one side must match those read on the other, both for jobs and for
 * answers. A worker lives until its job pipe closes, which the destructor uses to end it.
 */
#include "autoplay/SimulationWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameEngine/PEShapeCache.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "stages/StageFactory.h"

using nlohmann::json;
using engine::Vec2;

namespace {

// Lines of a pipe, one at a time, into one buffer that is kept between reads and freed once.
class LineReader {
public:
    LineReader() = default;
    // A copy would free the same buffer a second time.
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    // getline allocates and grows the buffer with malloc, so free is its counterpart.
    ~LineReader() { std::free(text_); }

    // False at the end of the stream or on an error.
    bool read(FILE* stream) { return getline(&text_, &capacity_, stream) > 0; }
    // Valid until the next read, which may move the buffer; null before the first.
    const char* text() const { return text_; }

private:
    char* text_ = nullptr;
    size_t capacity_ = 0;
};

// setupFromJson reads these same keys; the policy crosses as its number, which works because both
// ends are the same program.
json setupToJson(const StageSetup& s) {
    return {{"stage", s.stage},
            {"screen", {s.screen.width, s.screen.height}},
            {"policy", static_cast<int>(s.policy)},
            {"character", s.character}};
}

StageSetup setupFromJson(const json& j) {
    StageSetup s;
    s.stage = j["stage"];
    s.screen = engine::Size(j["screen"][0], j["screen"][1]);
    s.policy = static_cast<engine::ResolutionPolicy>(j["policy"].get<int>());
    s.character = j["character"];
    return s;
}

json answerPlay(const json& job) {
    const DragPlan plan = planFromJson(job["plan"]);
    const Vec2 start(job["start"][0], job["start"][1]);
    // The touches are worked out in the worker, so only the waypoints have to cross the pipe.
    const PlayOutcome o = playStage(setupFromJson(job), dragTouches(plan, start, job["end"]));
    return {{"won", o.won}, {"decided", o.decided}, {"frame", o.frame},
            {"onHead", o.longestOnHead}, {"closest", o.closestToHead}};
}

json answerSurvey(const json& job) {
    const StageLayout layout = surveyStage(setupFromJson(job));
    json path = json::array();
    for (const Vec2& p : layout.freeFallPath) path.push_back({p.x, p.y});
    return {{"start", {layout.ojisanStart.x, layout.ojisanStart.y}},
            {"head", layout.headHeight},
            {"width", layout.visibleWidth},
            {"path", path}};
}

// What a forked worker needs before its first play, with its own scratch data directory (the
// worker must not touch the player's saves); false when that cannot be made.
bool prepareWorkerProcess(const std::string& scratch) {
    // The fork inherits the owner's log, journal, audio engine and scene observer; these are
    // silenced, closed or replaced before anything is played.
    engine::setLogToStderr(false);
    engine::Journal::close();
    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
    StageFactory::setSceneObserver({});
    std::error_code error;
    // The result is also false when the folder already exists, so a worker never starts in one it
    // did not make.
    if (!std::filesystem::create_directory(scratch, error)) return false;
    engine::FileUtils::getInstance()->setWritablePath(scratch + "/");
    engine::FileUtils::getInstance()->addSearchPath("artworks");
    PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist");
    return true;
}

// The worker's own folder goes, and the shared one with the last worker to leave, so nothing is
// left behind even when the owner was killed before it could tidy up.
void removeWorkerScratch(const std::string& scratch, const std::string& shared) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    // Unlike remove_all, this deletes only an empty folder, so the shared one stays while another
    // worker's folder is still in it.
    std::filesystem::remove(shared, ignored);
}

}  // namespace

SimulationWorkers::SimulationWorkers(int count) {
    // A worker that dies must fail its batch, not kill this process on the next write to it.
    std::signal(SIGPIPE, SIG_IGN);
    std::string shared = (std::filesystem::temp_directory_path() / "wig-worker-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so from here on the string holds the real path.
    if (!mkdtemp(shared.data())) {
        engine::log("SimulationWorkers: cannot make a scratch folder in %s",
                    std::filesystem::temp_directory_path().c_str());
        // Without workers, run logs the fact and returns nothing, so survey and play still come
        // back.
        return;
    }
    scratch_ = shared;
    // Output still buffered here would be copied into each child and could be written more than
    // once.
    std::fflush(nullptr);
    for (int i = 0; i < std::max(count, 1); ++i) {
        // Nothing this process runs later may keep a worker's jobs open: a worker leaves when
        // they end, which is also how it learns that its owner has died.
        int toWorker[2], fromWorker[2];
        // O_CLOEXEC closes the pipe ends when another program is started, not on a fork, so the
        // child below still has to close what it inherits.
        if (pipe2(toWorker, O_CLOEXEC) != 0) break;
        if (pipe2(fromWorker, O_CLOEXEC) != 0) {
            close(toWorker[0]);
            close(toWorker[1]);
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            // The child holds copies of the streams to the workers forked before it. Left open,
            // its copy of a job pipe would keep that earlier worker from ever seeing the end of
            // its jobs.
            for (const Worker& w : workers_) {
                std::fclose(w.jobs);
                std::fclose(w.answers);
            }
            close(toWorker[1]);
            close(fromWorker[0]);
            const std::string scratch = scratch_ + "/" + std::to_string(i);
            if (prepareWorkerProcess(scratch)) serve(fdopen(toWorker[0], "r"), fdopen(fromWorker[1], "w"));
            removeWorkerScratch(scratch, scratch_);
            // Leaves without running the destructors and exit handlers copied from the owner;
            // serve has already flushed its answers.
            _exit(0);
        }
        // The owner drops the worker's ends. If it kept the writing end of the answers, it would
        // never see that stream end when the worker dies.
        close(toWorker[0]);
        close(fromWorker[1]);
        if (pid < 0) {
            close(toWorker[1]);
            close(fromWorker[0]);
            break;
        }
        workers_.push_back({pid, fdopen(toWorker[1], "w"), fdopen(fromWorker[0], "r")});
    }
    if (int(workers_.size()) < std::max(count, 1))
        engine::log("SimulationWorkers: %d of %d workers started", size(), std::max(count, 1));
}

SimulationWorkers::~SimulationWorkers() {
    for (const Worker& w : workers_) {
        // This has to come before waitpid: a worker leaves only once its jobs end, so waiting
        // first would never return.
        std::fclose(w.jobs);  // the worker sees the end of its jobs and leaves
        std::fclose(w.answers);
        waitpid(w.pid, nullptr, 0);
    }
    // What a worker that crashed could not remove.
    if (!scratch_.empty()) {
        // No worker is left by now, so the whole folder can go.
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
}

void SimulationWorkers::serve(FILE* jobs, FILE* answers) {
    LineReader line;
    while (line.read(jobs)) {
        const json job = json::parse(line.text(), nullptr, false);
        // Any kind other than "survey" is answered as a play.
        const json answer = job.value("kind", "") == "survey" ? answerSurvey(job) : answerPlay(job);
        std::fputs((answer.dump() + "\n").c_str(), answers);
        // A stream on a pipe is buffered in blocks, so without the flush the answer would stay
        // here while the owner waits for it.
        std::fflush(answers);
    }
}

// Deals jobs to whichever worker is free and files each answer under its job's index, so the
// results follow the order of the jobs. With three jobs and two workers, jobs 0 and 1 go out
// first, and the worker that answers first gets job 2. The result is complete or empty: one failed
// worker fails the batch.
std::vector<json> SimulationWorkers::run(const std::vector<json>& jobs) {
    if (workers_.empty()) {
        engine::log("SimulationWorkers: no worker to play");
        return {};
    }
    std::vector<json> answers(jobs.size());
    // The index of the job each worker is playing, or SIZE_MAX for an idle one.
    std::vector<size_t> playing(workers_.size(), SIZE_MAX);
    size_t next = 0, done = 0;
    auto give = [&](size_t w) {
        // With no job left the worker stays idle, as do the surplus ones when there are fewer jobs
        // than workers.
        if (next == jobs.size()) return;
        playing[w] = next;
        std::fputs((jobs[next++].dump() + "\n").c_str(), workers_[w].jobs);
        std::fflush(workers_[w].jobs);
    };
    for (size_t w = 0; w < workers_.size(); ++w) give(w);
    std::vector<pollfd> fds(workers_.size());
    LineReader line;
    while (done < jobs.size()) {
        for (size_t w = 0; w < workers_.size(); ++w)
            fds[w] = {fileno(workers_[w].answers), playing[w] == SIZE_MAX ? short(0) : short(POLLIN), 0};
        // poll sees the pipe, not what a stream has already buffered. That works because a worker
        // has one job at a time, so no second answer can be waiting unseen in the buffer.
        if (poll(fds.data(), fds.size(), -1) < 0) {
            // A signal merely interrupted the wait; the requests are set up again and the wait
            // resumed.
            if (errno == EINTR) continue;
            engine::log("SimulationWorkers: cannot wait for the workers");
            return {};
        }
        for (size_t w = 0; w < workers_.size(); ++w) {
            // A hang-up is reported even for a worker that was asked for no events, so the death
            // of an idle one is noticed too.
            if (!(fds[w].revents & (POLLIN | POLLHUP))) continue;
            if (!line.read(workers_[w].answers)) {
                engine::log("SimulationWorkers: worker %d ended unexpectedly", int(workers_[w].pid));
                return {};
            }
            // With exceptions turned off, a broken line parses to a discarded value, which the
            // object test then catches.
            answers[playing[w]] = json::parse(line.text(), nullptr, false);
            if (!answers[playing[w]].is_object()) {
                engine::log("SimulationWorkers: worker %d answered nonsense", int(workers_[w].pid));
                return {};
            }
            playing[w] = SIZE_MAX;
            ++done;
            give(w);
        }
    }
    return answers;
}

StageLayout SimulationWorkers::survey(const StageSetup& setup) {
    json job = setupToJson(setup);
    job["kind"] = "survey";
    const auto answers = run({job});
    StageLayout layout;
    // After a failed run the layout keeps its defaults and an empty path, from which the plan
    // search makes no guesses.
    if (answers.empty()) return layout;
    const json& a = answers.front();
    layout.ojisanStart = Vec2(a["start"][0], a["start"][1]);
    layout.headHeight = a["head"];
    layout.visibleWidth = a["width"];
    for (const auto& p : a["path"]) layout.freeFallPath.emplace_back(p[0], p[1]);
    return layout;
}

// Gives one outcome for each plan, in the order of the plans, or none at all when the run failed;
// callers tell the two apart by the size.
std::vector<PlayOutcome> SimulationWorkers::play(const StageSetup& setup, Vec2 start,
                                                 const std::vector<DragPlan>& plans, int endFrame) {
    std::vector<json> jobs;
    for (const DragPlan& plan : plans) {
        json job = setupToJson(setup);
        job["kind"] = "play";
        job["start"] = {start.x, start.y};
        job["end"] = endFrame;
        job["plan"] = planToJson(plan);
        jobs.push_back(std::move(job));
    }
    std::vector<PlayOutcome> outcomes;
    for (const json& a : run(jobs)) {
        PlayOutcome o;
        o.won = a["won"];
        o.decided = a["decided"];
        o.frame = a["frame"];
        o.longestOnHead = a["onHead"];
        o.closestToHead = a["closest"];
        outcomes.push_back(o);
    }
    return outcomes;
}
