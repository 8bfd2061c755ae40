#pragma once
// The game's loop in a browser: the page calls back once per animation frame, and each call is
// one frame of the window loop (the same fixed 1/60 s steps, as many as real time owes). The
// start waits for the saves to load from the browser's storage.
#include <functional>

namespace engine {
class Application;
}

namespace BrowserLoop {

// In the first animation frame after the storage is ready, calls start, which sets the game up
// and returns its launched application (null when it could not: the loop ends, the page stays
// as it is). Then runs that application's frames while it runs. Returns at once; the browser
// calls the loop from then on.
void run(std::function<engine::Application*()> start);

}  // namespace BrowserLoop
