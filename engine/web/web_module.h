#pragma once
// The browser engine lives in a module of its own (engine/web/webkit, a shared module linked
// against the toolkit and the browser engine), loaded the first time a web view loads a page:
// a run that shows no web page never maps them, and a machine without them plays on with web
// views that cannot load. The module is built with the game, so both sides share these
// definitions exactly.
#include <functional>
#include <string>

#include "engine/web/web_page.h"

namespace engine {

// What the engine lends the module.
struct WebModuleHost {
    void (*log)(const char* format, ...);
};

// What the module hands back when it can show pages.
struct WebModulePages {
    WebPageMaker makePage;
    // Lets the pages load and paint: run once a frame on the main thread, never blocking.
    std::function<void()> eachFrame;
};

// The module's one exported function, named kWebModuleEntry, called once on the main thread:
// true with the pages filled in when web pages can be shown, else false after one line
// through host.log.
using WebModuleEntry = bool (*)(const WebModuleHost& host, WebModulePages& pages);
inline constexpr const char* kWebModuleEntry = "openWebPages";

// Loads the module at path and opens its pages; false, with one log line, when the file is
// missing, is not the module, or its pages cannot be shown. A module once loaded stays.
bool openWebModule(const std::string& path, WebModulePages& pages);

// Where the module lies; the next web view made loads it from there, unless pages are loaded
// already. Without one, or when it cannot be loaded, every web view is one that cannot load.
void setWebModulePath(std::string path);
// The pages every web view gets: the module is loaded on the first call, and its per-frame
// work joins the director's. Empty when there are none, said once in the log.
const WebPageMaker& webPageMaker();
// Whether the next webPageMaker() call would load the module: a path is set and it was not
// tried yet.
bool webModuleIsUntried();

}  // namespace engine
