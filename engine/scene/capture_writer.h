#pragma once
// Screen captures encoded as PNG on a worker thread: the frame that reads the pixels copies them,
// as they are, into a frame buffer the writer keeps, hands it over and goes on; the worker
// encodes them, putting the bytes in the PNG's order as it goes. The results come back, in order,
// when the main thread asks for them. (The browser build has a writer of its own, in browser/.)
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

    // With a size, the worker first makes a frame buffer of it, so that the first capture
    // finds one ready too.
    explicit CaptureWriter(int frameWidth = 0, int frameHeight = 0);
    // Waits for the captures handed over, then stops the worker.
    ~CaptureWriter();
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // An ARGB8888 surface of this size to copy a frame into and hand to write(): the one kept
    // from an earlier capture when it is free, so that a capture's frame neither allocates nor
    // touches 8 MB of fresh memory. Null when none can be made.
    SDL_Surface* frameBuffer(int width, int height);
    // Takes an ARGB8888 frame from frameBuffer() (kept for the next capture once written);
    // done runs from deliver() afterwards.
    void write(SDL_Surface* frame, const std::string& path, Done done);
    // Runs done for every capture written so far, or with wait for all handed over.
    void deliver(bool wait);
    // Captures handed over whose done has not run yet.
    bool busy() const;

private:
    struct Job {
        SDL_Surface* frame = nullptr;
        std::string path;
        Done done;
        bool written = false;
        bool finished = false;
    };
    void work();
    // Encodes the frame into the file, then keeps it for the next capture or frees it.
    bool encode(SDL_Surface* frame, const std::string& path);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    // A frame buffer no capture is using.
    SDL_Surface* spareFrame_ = nullptr;
    std::thread worker_;
};

}  // namespace engine
