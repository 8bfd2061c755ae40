#include "engine/scene/capture_writer.h"

#include <SDL_surface.h>

#include <utility>

#include "engine/base/log.h"
#include "engine/render/png_format.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// The picture is encoded in memory and the file written, checked and replaced as a whole, so a
// full disk never leaves a cut-off file in place of the last good one. The PNG library puts the
// ARGB frame's bytes in the file's order itself, row by row as it encodes.
bool writePng(const SDL_Surface& frame, const std::string& path) {
    std::string bytes, error;
    bool written = encodePng(frame, bytes, error);
    if (!written) error = "cannot write " + path + ": " + error;
    else written = writeFileAtomically(path, bytes, error);
    if (!written) log("Director: %s", error.c_str());
    return written;
}
}  // namespace

CaptureWriter::CaptureWriter(int frameWidth, int frameHeight) {
    worker_ = std::thread([this, frameWidth, frameHeight] {
        if (frameWidth > 0 && frameHeight > 0) {
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            std::lock_guard lock(mutex_);
            if (spareFrame_) SDL_FreeSurface(frame);
            else spareFrame_ = frame;
        }
        work();
    });
}

bool CaptureWriter::encode(SDL_Surface* frame, const std::string& path) {
    const bool written = writePng(*frame, path);
    std::lock_guard lock(mutex_);
    if (!spareFrame_) std::swap(spareFrame_, frame);
    SDL_FreeSurface(frame);
    return written;
}

SDL_Surface* CaptureWriter::frameBuffer(int width, int height) {
    SDL_Surface* frame = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::swap(frame, spareFrame_);
    }
    if (frame && frame->w == width && frame->h == height) return frame;
    SDL_FreeSurface(frame);
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    SDL_FreeSurface(spareFrame_);
    // Call-backs of captures nobody collected are dropped with the director's state.
}

void CaptureWriter::write(SDL_Surface* frame, const std::string& path, Done done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({frame, path, std::move(done)});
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
        SDL_Surface* frame = next->frame;
        const std::string path = next->path;
        lock.unlock();
        const bool written = encode(frame, path);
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
