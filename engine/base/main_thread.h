#pragma once
// Hands work from other threads to the engine's main thread, where every scene and all game
// state live. Work posted from any thread runs on the main thread at the start of the next
// frame's logic, in the order it was posted; the director drains it (director.h, step 1).
#include <functional>

namespace engine {

class MainThread {
public:
    // The main thread is the one that started the program.
    static bool isCurrent();
    static void post(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next one.
    static void runPending();
    // Forgets what was posted and has not run: work meant for a run that has ended.
    static void dropPending();
};

}  // namespace engine
