#include "engine/scene/capture_writer.h"

#include <SDL_surface.h>

#include "engine/base/log.h"
#include "engine/render/png_format.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser build without threads encodes in the frame that asked.
constexpr bool kWorkerThread = false;
#else
constexpr bool kWorkerThread = true;
#endif

// The picture is encoded in memory and the file written, checked and replaced as a whole, so a
// full disk never leaves a cut-off file in place of the last good one.
bool encode(SDL_Surface* pixels, const std::string& path) {
    std::string bytes, error;
    bool written = encodePng(*pixels, bytes, error);
    if (!written) error = "cannot write " + path + ": " + error;
    else written = writeFileAtomically(path, bytes, error);
    if (!written) log("Director: %s", error.c_str());
    SDL_FreeSurface(pixels);
    return written;
}
}  // namespace

CaptureWriter::CaptureWriter() {
    if (kWorkerThread) worker_ = std::thread([this] { work(); });
}

CaptureWriter::~CaptureWriter() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] {
            for (const Job& job : jobs_)
                if (!job.finished) return false;
            return true;
        });
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Call-backs of captures nobody collected are dropped with the director's state.
}

void CaptureWriter::write(SDL_Surface* pixels, const std::string& path, Done done) {
    if (!kWorkerThread) {
        const bool written = encode(pixels, path);
        jobs_.push_back({nullptr, path, std::move(done), written, true});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({pixels, path, std::move(done)});
    }
    changed_.notify_all();
}

void CaptureWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] {
            if (stopping_) return true;
            for (const Job& job : jobs_)
                if (!job.finished) return true;
            return false;
        });
        Job* next = nullptr;
        for (Job& job : jobs_)
            if (!job.finished) {
                next = &job;
                break;
            }
        if (!next) return;
        // Jobs stay in the deque (only the main thread pops, and only finished ones), so the
        // reference holds while unlocked.
        SDL_Surface* pixels = next->pixels;
        const std::string path = next->path;
        lock.unlock();
        const bool written = encode(pixels, path);
        lock.lock();
        next->written = written;
        next->finished = true;
        changed_.notify_all();
    }
}

void CaptureWriter::deliver(bool wait) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (wait) changed_.wait(lock, [this] { return jobs_.empty() || jobs_.front().finished; });
            if (jobs_.empty() || !jobs_.front().finished) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Unlocked: the call-back may ask for another capture.
        if (job.done) job.done(job.written, job.path);
    }
}

bool CaptureWriter::busy() const {
    std::lock_guard lock(mutex_);
    return !jobs_.empty();
}

}  // namespace engine
