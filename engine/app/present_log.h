#pragma once
// A line per frame the window loop stepped and drew, for measuring the loop from outside (the
// bench reads it), times in seconds on the steady clock (CLOCK_MONOTONIC): when the loop began
// the frame (events just taken), when the frame was done (after its present), the logic frame it
// shows, how many input events had been taken in and how many the steps before this frame had
// handed to the scene, and 1 when it was presented or 0 when it would have looked the same as
// the one on screen and was left out. Written as it goes, so a run that is killed keeps it.
// Off unless the environment variable WIG_PRESENT_LOG names a file.
#include <cstdint>
#include <cstdio>

namespace engine {

class PresentLog {
public:
    // Opens the file the environment names, if any (logged when it cannot).
    PresentLog();
    ~PresentLog();
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;

    bool isOn() const { return file_ != nullptr; }
    void write(double frameBegan, double done, uint64_t frame, uint64_t inputsTakenIn, uint64_t inputsStepped,
               bool presented);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace engine
