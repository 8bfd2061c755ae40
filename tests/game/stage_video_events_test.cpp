// The stage being played is the one that hears the reward video's events, and only while it
// exists.
#include <gtest/gtest.h>

#include "GameEngine/CallbackManager.h"
#include "GameEngine/CommonFunction.h"
#include "scenes/TitleScene.h"
#include "tests/support/result_phase_fixture.h"

namespace {

class StageVideoEventsTest : public ResultPhaseFixture {
protected:
    static CallbackHandler* current() { return CallbackManager::getInstance()->currentHandler; }
};

}  // namespace

// The second stage is initialised while the first still exists, so the first one's departure comes
// later and must not clear a handler that is no longer itself.
TEST_F(StageVideoEventsTest, EachStageMakesItselfTheHandlerAndWithdrawsWhenItGoes) {
    GameScene* first = runStage(2);
    EXPECT_EQ(current(), static_cast<CallbackHandler*>(first));
    EXPECT_EQ(CommonFunction::getInstance()->videoRewardCallback, &CallbackManager::adsVideoReward);

    GameScene* second = runStage(3);
    EXPECT_EQ(current(), static_cast<CallbackHandler*>(second)) << "the one initialised last";
    harness.step(2);
    EXPECT_EQ(current(), static_cast<CallbackHandler*>(second)) << "the first going away leaves it alone";

    harness.runScene(TitleScene::scene());
    harness.step(2);
    EXPECT_EQ(current(), nullptr);
    // With no handler left, the reward event has to come to nothing; there is no expectation to
    // check, the test passes by getting past the call.
    CallbackManager::adsVideoReward();
}
