#include "web/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include "engine/app/application.h"
#include "engine/scene/director.h"
#include "web/BrowserStorage.h"

namespace {

std::function<engine::Application*()> starting;
engine::Application* running = nullptr;

// What each animation frame cost and how far the game got, for the page to read (a frame-cost
// measurement, a test pacing its touches by game time): Module.wigFrames holds the game time
// in seconds, the fixed steps run, and the animation frames that stepped with their total and
// largest cost in milliseconds and how many of them took longer than a 60 Hz display's frame.
void publishFrame(double milliseconds, uint64_t steps) {
    if (steps == 0) return;
    EM_ASM(
        {
            var frames = Module.wigFrames ||
                         (Module.wigFrames = {gameTime: 0, steps: 0, frames: 0, totalMs: 0, maxMs: 0, overBudget: 0});
            frames.steps += $1;
            frames.gameTime = $2;
            frames.frames += 1;
            frames.totalMs += $0;
            frames.maxMs = Math.max(frames.maxMs, $0);
            if ($0 > 1000 / 60) frames.overBudget += 1;
        },
        milliseconds, double(steps), engine::Director::getInstance()->getGameTime());
}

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
        const uint64_t framesBefore = engine::Director::getInstance()->getTotalFrames();
        const double start = emscripten_get_now();
        running->runWindowFrame();
        publishFrame(emscripten_get_now() - start, engine::Director::getInstance()->getTotalFrames() - framesBefore);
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
