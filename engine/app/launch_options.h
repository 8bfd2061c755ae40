#pragma once
// What the command line asked of this run, in one place every layer may read.
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

struct LaunchOptions {
    enum class DeviceKind { PHONE, TABLET };

    bool headless = false;
    std::optional<double> seconds;  // quit after this much game time
    std::string screenshot;         // write the last frame here on exit
    std::string dataDir;            // empty: the user's data directory
    std::string lang;               // empty: from the environment
    DeviceKind device = DeviceKind::PHONE;
    Size screen{1080, 1920};        // device frame in pixels
    std::string journal;
    std::optional<int> stage;       // go straight to this stage
    bool autoplay = false;
    std::string record;
    std::string replay;

    // The options of this run; defaults until the command line is applied.
    static LaunchOptions& current();
};

}  // namespace engine
