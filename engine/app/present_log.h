#pragma once
// A line per frame a window shows, for measuring the window loop from outside (the bench reads
// it), times in seconds on the steady clock (CLOCK_MONOTONIC): when the loop began the frame
// (events just taken), when the present returned, the logic
// frame it shows, and how many input events had been taken in and how many the steps before
// this frame had handed to the scene. Written as it goes, so a run that is killed keeps it.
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
    void write(double frameBegan, double shown, uint64_t frame, uint64_t inputsTakenIn, uint64_t inputsStepped);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace engine
