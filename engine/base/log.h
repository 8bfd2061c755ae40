#pragma once
// The debug log: printf-style lines to stderr and to an in-memory buffer that tests read.
// There are no levels. The buffer keeps the latest lines in order: once it holds 20,000, the
// older half goes.
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The latest lines written since the last clear, without their trailing newline.
const std::vector<std::string>& logLines();
void clearLogLines();
// Tests and tools silence stderr; the buffer keeps filling.
void setLogToStderr(bool enabled);

}  // namespace engine
