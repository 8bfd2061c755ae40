#pragma once
// What the start-up asks of one run of the application: a window or a frame in memory, how
// long to run, and the picture to leave behind.
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

struct RunOptions {
    bool headless = false;          // no window: frames are drawn in memory, as fast as they come
    std::optional<double> seconds;  // quit after this much game time
    std::string screenshot;         // write the last frame here on exit
    Size screen{1080, 1920};        // device frame in pixels
};

}  // namespace engine
