#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The network thread may log while the main thread does; one lock keeps lines whole.
std::mutex logMutex;
bool toStderr = true;
// Enough for any test to read what one scene or play wrote, and a bounded memory cost in a
// game that runs for hours. Dropping the older half at once keeps each line's cost constant.
constexpr size_t kMaxKeptLines = 20000;

// Made on first use and never destroyed, so objects built or torn down with the program's
// statics can still log.
std::vector<std::string>& lines() {
    static auto* buffer = new std::vector<std::string>;
    return *buffer;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    std::lock_guard<std::mutex> lock(logMutex);
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    std::vector<std::string>& kept = lines();
    if (kept.size() == kMaxKeptLines) kept.erase(kept.begin(), kept.begin() + kMaxKeptLines / 2);
    kept.push_back(std::move(line));
}

const std::vector<std::string>& logLines() { return lines(); }

void clearLogLines() {
    std::lock_guard<std::mutex> lock(logMutex);
    lines().clear();
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex);
    toStderr = enabled;
}

}  // namespace engine
