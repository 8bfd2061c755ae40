/*
 * Looks up the mixer module's entry function by name, calls it and takes ownership of the raw
 * engine pointer it returns, which may be null.
 */
#include "engine/audio/audio_module.h"

#include "engine/base/loadable_module.h"
#include "engine/base/log.h"

namespace engine {

std::unique_ptr<AudioEngine> openMixerModule(const std::string& path) {
    std::string error;
    const auto entry = reinterpret_cast<MixerModuleEntry>(loadModuleEntry(path, kMixerModuleEntry, error));
    if (!entry) {
        log("AudioEngine: cannot load the mixer: %s; playing on silently", error.c_str());
        return nullptr;
    }
    return std::unique_ptr<AudioEngine>(entry());
}

}  // namespace engine
