#pragma once
// A reward-video handler for tests: it notes each event it hears and whether it heard it on
// the thread that made it (the test's, the main thread).
#include <string>
#include <thread>
#include <vector>

#include "GameEngine/CallbackHandler.h"

struct NotingVideoHandler : CallbackHandler {
    void adsVideoStarted() override { note("started"); }
    void adsVideoReward() override { note("reward"); }
    void adsVideoClosed() override { note("closed"); }
    void note(const char* event) {
        events.push_back(event);
        onMainThread.push_back(std::this_thread::get_id() == mainThread);
    }

    std::vector<std::string> events;
    std::vector<bool> onMainThread;
    std::thread::id mainThread = std::this_thread::get_id();
};
