/*
 * Appends one line per frame to a file chosen by the environment when the log is constructed.
 * Without an open file, write() does nothing.
 */
#include "engine/app/present_log.h"

#include <cinttypes>
#include <cstdlib>

#include "engine/base/log.h"

namespace engine {

PresentLog::PresentLog() {
    const char* path = std::getenv("WIG_PRESENT_LOG");
    if (!path || !*path) return;
    // Mode "w" empties a file left by an earlier run.
    file_ = std::fopen(path, "w");
    if (!file_) log("Application: cannot write the present log %s", path);
}

PresentLog::~PresentLog() {
    if (file_) std::fclose(file_);
}

void PresentLog::write(double frameBegan, double done, uint64_t frame, uint64_t inputsTakenIn,
                       uint64_t inputsStepped, bool presented) {
    if (!file_) return;
    std::fprintf(file_, "%.6f %.6f %" PRIu64 " %" PRIu64 " %" PRIu64 " %d\n", frameBegan, done, frame, inputsTakenIn,
                 inputsStepped, presented ? 1 : 0);
    // Hands each line to the system at once, so a killed process loses none already written.
    std::fflush(file_);
}

}  // namespace engine
