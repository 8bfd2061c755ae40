// The configuration file a player or packager edits by hand: whatever it holds, reading it
// gives values or empty ones.
#include <cstddef>
#include <cstdint>

#include "GameEngine/Configuration.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    Configuration::fromFile(writeFuzzInput("config.json", data, size));
    endFuzzInput();
    return 0;
}
