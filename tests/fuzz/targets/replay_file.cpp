// A replay file handed to --replay: it is read, its note checked, and its touches are fed to
// the stage it names, as the game would on a short phone screen, for a few seconds of play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "autoplay/ReplayFile.h"
#include "autoplay/StageSimulation.h"
#include "engine/input/touch_recording.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/fuzz/fuzz_setup.h"
#include "tests/support/simulation_environment.h"

namespace {

// Long enough for the wig to fall onto the first bars; short enough for many inputs a second.
constexpr int PLAYED_FRAMES = 240;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SimulationEnvironment environment;
    engine::TouchRecording recording;
    std::string error;
    if (engine::readTouchRecording(writeFuzzInput("replay.jsonl", data, size), recording, error)) {
        const auto expected = replayExpectation(recording);
        if (expected && expected->stage >= 1 && expected->stage <= 30) {
            playStage({.stage = expected->stage, .screen = {640, 960}}, recording.touches, PLAYED_FRAMES);
        }
    }
    endFuzzInput();
    return 0;
}
