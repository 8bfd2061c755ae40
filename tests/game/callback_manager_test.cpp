/*
 * Checks how video-ad events raised by the platform find their way to the one current handler.
 * Setting a handler hooks the manager's static functions into CommonFunction, and a raised event
 * runs through them to currentHandler. On the main thread the handler hears it at once; from
 * another thread it waits for the next frame, which the tests run with harness.step().
 */
#include "GameEngine/CallbackManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "GameEngine/CommonFunction.h"
#include "engine/app/headless_harness.h"
#include "tests/support/noting_video_handler.h"

namespace {

class CallbackManagerTest : public testing::Test {
protected:
    // Both singletons outlive the test while the handlers are its members, so a pointer left here
    // would dangle.
    void TearDown() override {
        manager->currentHandler = nullptr;
        CommonFunction::getInstance()->setAdsVideoCallback(nullptr, nullptr, nullptr);
    }

    // The platform raises an event: it runs the call-back it was given, if any.
    static void raise(CommonFunction::VideoCallback callback) {
        if (callback) callback();
    }

    // Declared first, so the harness is built before the singletons are fetched and destroyed
    // after the two handlers.
    engine::HeadlessHarness harness{{.render = false}};
    CallbackManager* manager = CallbackManager::getInstance();
    CommonFunction* platform = CommonFunction::getInstance();
    NotingVideoHandler first;
    NotingVideoHandler second;
};

}  // namespace

// The event is dropped and not kept for later: a handler set afterwards hears nothing, even after
// another frame.
TEST_F(CallbackManagerTest, AnEventBeforeTheFirstHandlerDoesNothing) {
    raise(platform->videoRewardCallback);
    CallbackManager::adsVideoReward();
    harness.step();
    manager->setHandler(&first);
    harness.step();
    EXPECT_TRUE(first.events.empty());
}

TEST_F(CallbackManagerTest, SettingAHandlerTwiceHooksTheEventsUpAgainAndOnlyTheSecondHears) {
    manager->setHandler(&first);
    // Unhooks the platform between the two calls, so the checks fail if only the first setHandler
    // installs the call-backs.
    platform->setAdsVideoCallback(nullptr, nullptr, nullptr);
    manager->setHandler(&second);
    EXPECT_EQ(platform->videoStartedCallback, &CallbackManager::adsVideoStarted);
    EXPECT_EQ(platform->videoRewardCallback, &CallbackManager::adsVideoReward);
    EXPECT_EQ(platform->videoClosedCallback, &CallbackManager::adsVideoClosed);

    raise(platform->videoStartedCallback);
    raise(platform->videoRewardCallback);
    raise(platform->videoClosedCallback);
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, (std::vector<std::string>{"started", "reward", "closed"}));
}

// removeHandler acts only when given the current handler, so an object that was replaced earlier
// can withdraw itself without silencing its successor.
TEST_F(CallbackManagerTest, AWithdrawnHandlerHearsNothingAndWithdrawingAnotherChangesNothing) {
    manager->setHandler(&first);
    manager->removeHandler(&second);
    EXPECT_EQ(manager->currentHandler, &first);
    manager->removeHandler(&first);
    EXPECT_EQ(manager->currentHandler, nullptr);
    raise(platform->videoRewardCallback);
    EXPECT_TRUE(first.events.empty());
}

TEST_F(CallbackManagerTest, AnEventFromAnotherThreadReachesTheHandlerOnTheMainThreadInTheNextFrame) {
    manager->setHandler(&first);
    std::thread platformThread([this] { raise(platform->videoRewardCallback); });
    // After the join the event has surely been raised, so the empty list below shows that it is
    // waiting, not that the thread was slow.
    platformThread.join();
    EXPECT_TRUE(first.events.empty()) << "nothing runs off the main thread";
    harness.step();
    EXPECT_EQ(first.events, std::vector<std::string>{"reward"});
    EXPECT_EQ(first.onMainThread, std::vector<bool>{true});
}

// The handler is looked up when the queued event runs, not when it is raised. Removing it between
// the two keeps a waiting event from calling an object that may be gone.
TEST_F(CallbackManagerTest, AnEventFromAnotherThreadForAHandlerThatWentAwayIsDropped) {
    manager->setHandler(&first);
    std::thread platformThread([this] { raise(platform->videoClosedCallback); });
    platformThread.join();
    manager->removeHandler(&first);
    harness.step();
    EXPECT_TRUE(first.events.empty());
}
