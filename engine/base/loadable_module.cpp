/*
 * Wraps dlopen and dlsym so that a failure comes back as null with a message, while success leaves
 * error untouched.
 */
#include "engine/base/loadable_module.h"

#include <dlfcn.h>

namespace engine {

void* loadModule(const std::string& path, std::string& error) {
    // RTLD_NOW makes an unresolved function fail here, not at some later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        error = reason ? reason : path + ": cannot be loaded";
    }
    return module;
}

void* findModuleFunction(void* module, const std::string& path, const char* name, std::string& error) {
    void* function = dlsym(module, name);
    if (!function) error = path + " has no " + name;
    return function;
}

void* loadModuleEntry(const std::string& path, const char* entryName, std::string& error) {
    void* module = loadModule(path, error);
    if (!module) return nullptr;
    void* entry = findModuleFunction(module, path, entryName, error);
    // The caller never receives the handle, so a failed lookup must close it here.
    if (!entry) dlclose(module);
    return entry;
}

}  // namespace engine
