#pragma once
// The game's command line (a contract that tests and tools rely on):
//   --headless  --seconds S  --screenshot FILE  --data-dir DIR  --lang CODE
//   --device phone|tablet  --screen WxH  --stage N  --journal FILE
//   --autoplay  --record FILE  --replay FILE  --help
// Values follow their option as the next word or after '=' (--seconds=2).
#include <string>
#include <vector>

#include "engine/app/launch_options.h"

namespace engine {

struct CommandLine {
    LaunchOptions options;
    bool help = false;
    // Empty when the command line is good; otherwise one line saying what is wrong.
    std::string error;

    static CommandLine parse(const std::vector<std::string>& arguments);
    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace engine
