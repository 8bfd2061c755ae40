#include "web/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include "engine/app/application.h"
#include "web/BrowserStorage.h"

namespace {

std::function<engine::Application*()> starting;
engine::Application* running = nullptr;

void animationFrame() {
    if (!running) {
        if (!BrowserStorage::ready()) return;
        running = starting();
        starting = nullptr;
        if (!running) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    if (running->isRunning()) {
        running->runWindowFrame();
        return;
    }
    running->finish();
    emscripten_cancel_main_loop();
}

}  // namespace

namespace BrowserLoop {

void run(std::function<engine::Application*()> start) {
    starting = std::move(start);
    // Zero frames per second: the browser's animation frame sets the pace. No simulated
    // infinite loop, so main() returns and its caller's objects must live elsewhere.
    emscripten_set_main_loop(animationFrame, 0, false);
}

}  // namespace BrowserLoop
