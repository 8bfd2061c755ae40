// A localised text file as a damaged install may hold it: every lookup gives a text, the
// file's own or the caller's fallback.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameEngine/LocalizedString.h"
#include "engine/device/device.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    engine::Device::setLanguage(engine::LanguageType::ENGLISH);
    writeFuzzInput("localized_en.json", data, size);
    clearLocalizedStringCache();
    for (const char* key : {"share_title", "SHARE_TITLE", "", "missing key"}) {
        LocalizedString(key, "ERROR");
    }
    endFuzzInput();
    return 0;
}
