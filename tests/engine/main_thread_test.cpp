/*
 * Checks that work posted to the main thread, from it or from another thread, waits for the next
 * frame, runs in posting order and is dropped when its run ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/main_thread.h"
#include "engine/scene/scene.h"

using namespace engine;

TEST(MainThread, PostedWorkRunsInOrderInTheNextFrameAndDiesWithItsRun) {
    std::vector<std::string> ran;
    {
        HeadlessHarness harness{{.render = false}};
        harness.runScene(Scene::create());
        // Joining here, before the second post, puts the worker's work first in the queue, so the
        // expected order is fixed.
        std::thread([&ran] { MainThread::post([&ran] { ran.push_back("from a worker"); }); }).join();
        MainThread::post([&ran] { ran.push_back("from the main thread"); });
        EXPECT_TRUE(ran.empty());
        harness.step();
        EXPECT_EQ(ran, (std::vector<std::string>{"from a worker", "from the main thread"}));
        // Left unrun when the run ends: a link's trip out of a game that has gone.
        MainThread::post([&ran] { ran.push_back("for the ended run"); });
    }
    HeadlessHarness next{{.render = false}};
    next.runScene(Scene::create());
    next.step();
    EXPECT_EQ(ran.size(), 2u) << "the next run heard the last one's work";
}
