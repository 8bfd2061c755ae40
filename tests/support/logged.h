#pragma once
// Whether the engine's debug log holds this exact line.
#include <algorithm>
#include <string>

#include "engine/base/log.h"

inline bool logged(const std::string& line) {
    const auto& lines = engine::logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
