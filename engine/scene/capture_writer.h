#pragma once
// Screen captures encoded as PNG on a worker thread: the frame that reads the pixels hands them
// over and goes on; the results come back, in order, when the main thread asks for them. A
// build without threads (a browser's) encodes at once, in that frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class CaptureWriter {
public:
    using Done = std::function<void(bool, const std::string&)>;

    CaptureWriter();
    // Waits for the captures handed over, then stops the worker.
    ~CaptureWriter();
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // Takes the pixels (freed once written); done runs from deliver() afterwards.
    void write(SDL_Surface* pixels, const std::string& path, Done done);
    // Runs done for every capture written so far, or with wait for all handed over.
    void deliver(bool wait);
    // Captures handed over whose done has not run yet.
    bool busy() const;

private:
    struct Job {
        SDL_Surface* pixels = nullptr;
        std::string path;
        Done done;
        bool written = false;
        bool finished = false;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
