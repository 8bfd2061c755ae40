#include "engine/web/web_module.h"

#include <cstdlib>

#include "engine/base/loadable_module.h"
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
    std::string error;
    const auto entry = reinterpret_cast<WebModuleEntry>(loadModuleEntry(path, kWebModuleEntry, error));
    if (!entry) {
        log("WebView: cannot load the browser engine: %s; web views stay empty", error.c_str());
        return false;
    }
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

bool webModuleIsUntried() {
    const LoadedPages& state = loaded();
    return !state.tried && !state.modulePath.empty();
}

}  // namespace engine
