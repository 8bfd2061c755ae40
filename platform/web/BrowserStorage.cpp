#include "web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "engine/base/log.h"

namespace {
bool loaded = false;
}  // namespace

// Called by the page once the folder is loaded, or could not be (it then starts empty).
extern "C" EMSCRIPTEN_KEEPALIVE void browserStorageLoaded(int ok) {
    loaded = true;
    if (!ok) engine::log("BrowserStorage: the browser's saved data could not be read; starting afresh");
}

extern "C" EMSCRIPTEN_KEEPALIVE void browserStorageFailed() {
    engine::log("BrowserStorage: the browser did not keep the saves");
}

EM_JS(void, mountFolder, (const char* path), {
    var folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function(error) { _browserStorageLoaded(error ? 0 : 1); });
});

// One copy at a time; a request during a copy asks for one more after it. Module.wigStorage
// shows the page (and a test) whether a copy is still under way.
EM_JS(void, copyToDatabase, (), {
    var storage = Module.wigStorage || (Module.wigStorage = {running: false, again: false});
    if (storage.running) {
        storage.again = true;
        return;
    }
    storage.running = true;
    var copy = function() {
        storage.again = false;
        FS.syncfs(false, function(error) {
            if (error) _browserStorageFailed();
            if (storage.again) {
                copy();
            } else {
                storage.running = false;
            }
        });
    };
    copy();
});

namespace BrowserStorage {

void mount(const std::string& folder) { mountFolder(folder.c_str()); }

bool ready() { return loaded; }

void persist() {
    if (loaded) copyToDatabase();
}

}  // namespace BrowserStorage
