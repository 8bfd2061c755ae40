#pragma once
// The game's command line (a contract that tests and tools rely on):
//   --headless  --seconds S  --screenshot FILE  --data-dir DIR  --lang CODE
//   --device phone|tablet  --screen WxH  --stage N  --journal FILE
//   --autoplay  --record FILE  --replay FILE  --local-services  --no-ads  --help  --version
// Values follow their option as the next word or after '=' (--seconds=2). Each part of the
// program gets its own share: the engine the run, the game its options, the playback the
// autoplay and the recordings; the start-up keeps the files, the language and the device.
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "autoplay/StagePlayback.h"
#include "engine/app/run_options.h"

struct CommandLine {
    enum class Device { PHONE, TABLET };

    engine::RunOptions run;
    GameOptions game;
    PlaybackOptions playback;
    std::string dataDir;  // empty: the user's data directory
    std::string lang;     // empty: from the environment
    std::string journal;
    Device device = Device::PHONE;  // the platform's answer to whether this is a tablet
    // Start the reference ad and time server and play against it.
    bool localServices = false;
    // No ads at all, whatever the configuration says.
    bool noAds = false;
    bool help = false;
    bool version = false;
    // Empty when the command line is good; otherwise one line saying what is wrong.
    std::string error;

    static CommandLine parse(const std::vector<std::string>& arguments);
    static CommandLine parse(int argc, char** argv);
};
