#include "engine/web/web_module.h"

#include <dlfcn.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

struct LoadedPages {
    std::string modulePath;
    bool tried = false;
    WebModulePages pages;
};

LoadedPages& loaded() {
    static LoadedPages pages;
    return pages;
}

// The toolkit under the browser engine draws only with a display, even off screen; without one
// the module is not worth its start-up and memory.
bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

}  // namespace

bool openWebModule(const std::string& path, WebModulePages& pages) {
    // Its own symbols stay its own: the game's copies of the same libraries' names are not
    // bound to it, nor its to the game.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        log("WebView: cannot load the browser engine: %s; web views stay empty", dlerror());
        return false;
    }
    const auto entry = reinterpret_cast<WebModuleEntry>(dlsym(module, kWebModuleEntry));
    if (!entry) {
        log("WebView: %s is not the browser engine's module; web views stay empty", path.c_str());
        dlclose(module);
        return false;
    }
    // Never closed: the toolkit's types and threads cannot be taken out of a running process.
    return entry(WebModuleHost{&log}, pages);
}

void setWebModulePath(std::string path) {
    LoadedPages& state = loaded();
    state.modulePath = std::move(path);
    // A new place is worth a try, unless pages are already there.
    if (!state.pages.makePage) state.tried = false;
}

const WebPageMaker& webPageMaker() {
    LoadedPages& state = loaded();
    // A program that names no module shows no pages; its views say so themselves.
    if (state.tried || state.modulePath.empty()) return state.pages.makePage;
    state.tried = true;
    if (!hasDisplay()) {
        log("WebView: no display for web pages; web views stay empty");
    } else if (openWebModule(state.modulePath, state.pages)) {
        Director::getInstance()->addFrameService(state.pages.eachFrame);
    } else {
        state.pages = {};
    }
    return state.pages.makePage;
}

}  // namespace engine
