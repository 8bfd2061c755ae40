/*
 * Fills a table of font renderer functions once per process and starts the renderer. The first
 * caller of fontLibrary, or a background task started earlier, does the load under one mutex.
 * Success is published through an atomic pointer, so later callers skip the lock. A failure is
 * remembered too, and later calls return null without another attempt.
 */
#include "engine/render/font_library.h"

#include <atomic>
#include <future>
#include <mutex>

#include "engine/base/log.h"

#ifndef __EMSCRIPTEN__
#include "engine/base/loadable_module.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__

bool load(FontLibrary& library, std::string&) {
    // The order must match FontLibrary's members. Some neighbours have the same signature
    // (setHinting and setOutline, lineSkip and height), so swapping them would still compile.
    library = {TTF_Init,          TTF_OpenFont,          TTF_OpenFontRW, TTF_CloseFont,
               TTF_SetFontHinting, TTF_SetFontOutline,   TTF_SetFontSize, TTF_SizeUTF8,
               TTF_RenderUTF8_Blended, TTF_FontLineSkip, TTF_FontHeight};
    return true;
}

#else

template <typename Function>
bool find(void* module, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(findModuleFunction(module, kFontLibraryName, name, error));
    return function != nullptr;
}

bool load(FontLibrary& library, std::string& error) {
    void* module = loadModule(kFontLibraryName, error);
    // Stops at the first name not found, leaving the table partly filled; loadNow then does not
    // publish it.
    return module && find(module, "TTF_Init", library.init, error) &&
           find(module, "TTF_OpenFont", library.openFont, error) &&
           find(module, "TTF_OpenFontRW", library.openFontFromStream, error) &&
           find(module, "TTF_CloseFont", library.closeFont, error) &&
           find(module, "TTF_SetFontHinting", library.setHinting, error) &&
           find(module, "TTF_SetFontOutline", library.setOutline, error) &&
           find(module, "TTF_SetFontSize", library.setSize, error) &&
           find(module, "TTF_SizeUTF8", library.measureText, error) &&
           find(module, "TTF_RenderUTF8_Blended", library.renderText, error) &&
           find(module, "TTF_FontLineSkip", library.lineSkip, error) &&
           find(module, "TTF_FontHeight", library.height, error);
}

#endif

// The mutex guards tried and loaded, and also the future in backgroundLoad().
struct Loading {
    std::mutex mutex;
    bool tried = false;
    const FontLibrary* loaded = nullptr;
    // Set once the library is loaded and started: every measured word asks for it, and none
    // of them then needs the lock.
    std::atomic<const FontLibrary*> ready{nullptr};
};

// Never destroyed: fonts closed by the program's statics at exit still reach the library.
Loading& loading() {
    static auto* state = new Loading();
    return *state;
}

// Destroyed at exit, which waits for a load still under way rather than end beside it.
std::future<void>& backgroundLoad() {
    static std::future<void> load;
    return load;
}

// Under the lock.
void loadNow(Loading& state) {
    if (state.tried) return;
    // Set before the attempt, so a failed load or start is not repeated.
    state.tried = true;
    static FontLibrary library;
    std::string error;
    if (!load(library, error)) {
        log("FontCache: cannot load the font library: %s; text is not drawn", error.c_str());
        return;
    }
    if (library.init() != 0) {
        log("FontCache: cannot start the font renderer: %s", SDL_GetError());
        return;
    }
    state.loaded = &library;
    // Release pairs with the acquire in fontLibrary: a thread that sees the pointer also sees the
    // filled table and the finished init.
    state.ready.store(&library, std::memory_order_release);
}

}  // namespace

#ifndef __EMSCRIPTEN__
const char* const kFontLibraryName = WIG_FONT_LIBRARY_NAME;
#else
const char* const kFontLibraryName = "";
#endif

const FontLibrary* fontLibrary() {
    Loading& state = loading();
    if (const FontLibrary* library = state.ready.load(std::memory_order_acquire)) return library;
    std::unique_lock lock(state.mutex);
    if (!state.tried && backgroundLoad().valid()) {
        // Taking the future leaves the shared one invalid, so one caller waits on it; others queue
        // on the mutex or load the library themselves, and the task then finds tried set.
        std::future<void> background = std::move(backgroundLoad());
        // The task needs this same mutex, so waiting while holding it would deadlock.
        lock.unlock();
        background.wait();
        lock.lock();
    }
    // Returns at once if the background task or another thread has already tried.
    loadNow(state);
    return state.loaded;
}

void loadFontLibraryInBackground() {
#ifndef __EMSCRIPTEN__
    Loading& state = loading();
    std::lock_guard lock(state.mutex);
    if (state.tried || backgroundLoad().valid()) return;
    // The task blocks on the mutex until this function returns and releases it. Capturing state by
    // reference is sound because it is never destroyed.
    backgroundLoad() = std::async(std::launch::async, [&state] {
        std::lock_guard loadLock(state.mutex);
        loadNow(state);
    });
#endif
}

}  // namespace engine
