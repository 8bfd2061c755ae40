#include "engine/base/loadable_module.h"

#include <dlfcn.h>

namespace engine {

void* loadModuleEntry(const std::string& path, const char* entryName, std::string& error) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        error = reason ? reason : path + ": cannot be loaded";
        return nullptr;
    }
    void* entry = dlsym(module, entryName);
    if (!entry) {
        error = path + " has no " + entryName;
        dlclose(module);
    }
    return entry;
}

}  // namespace engine
