#include "engine/audio/audio_module.h"

#include <dlfcn.h>

#include "engine/base/log.h"

namespace engine {

std::unique_ptr<AudioEngine> openMixerModule(const std::string& path) {
    // The module finds the engine's functions in the program; its own names stay its own.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        log("AudioEngine: cannot load the mixer: %s; playing on silently", dlerror());
        return nullptr;
    }
    const auto entry = reinterpret_cast<MixerModuleEntry>(dlsym(module, kMixerModuleEntry));
    if (!entry) {
        log("AudioEngine: %s is not the mixer's module; playing on silently", path.c_str());
        dlclose(module);
        return nullptr;
    }
    // Never closed: the engine it makes runs the device's thread inside it until the end.
    return std::unique_ptr<AudioEngine>(entry());
}

}  // namespace engine
