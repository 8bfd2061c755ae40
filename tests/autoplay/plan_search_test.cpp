// The autoplay's drag: the touches a plan becomes, and the search that finds a winning plan,
// which must not depend on how many workers play and must win again when replayed here.
#include <gtest/gtest.h>

#include "autoplay/DragPlan.h"
#include "autoplay/PlanSearch.h"
#include "autoplay/SimulationWorkers.h"
#include "autoplay/StageSimulation.h"
#include "tests/support/simulation_environment.h"

using engine::RecordedTouch;
using engine::TouchPhase;
using engine::Vec2;

TEST(DragPlan, FingerGoesDownOnTheOjisanAfterTheFadeAndMovesAtAFingersSpeed) {
    const Vec2 start(320, 250);
    const DragPlan plan{{{FIRST_TOUCH_FRAME + 1, 420}, {FIRST_TOUCH_FRAME + 3, 360}}};
    const int f = FIRST_TOUCH_FRAME;
    const std::vector<RecordedTouch> expected{
        {f, 0, TouchPhase::BEGAN, start},
        {f + 1, 0, TouchPhase::MOVED, {350, 250}},
        {f + 2, 0, TouchPhase::MOVED, {380, 250}},
        // The second waypoint turns the finger back before it reached the first; once there
        // it rests and sends nothing.
        {f + 3, 0, TouchPhase::MOVED, {360, 250}},
        {f + 10, 0, TouchPhase::ENDED, {360, 250}},
    };
    EXPECT_EQ(dragTouches(plan, start, f + 10), expected);
}

class PlanSearch : public testing::Test {
protected:
    SimulationEnvironment environment;
};

TEST_F(PlanSearch, SameWinningPlanWithAnyNumberOfWorkersAndItWinsWhenReplayed) {
    // Stage 4 is not won by the first guess: the search has to go on past it.
    const StageSetup setup{.stage = 4};
    std::optional<WinningPlan> alone, together;
    {
        SimulationWorkers one(1);
        alone = findWinningPlan(one, setup);
    }
    {
        SimulationWorkers three(3);
        together = findWinningPlan(three, setup);
    }
    ASSERT_TRUE(alone && together);
    EXPECT_GT(alone->plansTried, 1);
    EXPECT_EQ(alone->plan, together->plan);
    EXPECT_EQ(alone->outcome.frame, together->outcome.frame);

    const PlayOutcome replayed = playStage(setup, alone->touches());
    EXPECT_TRUE(replayed.won);
    EXPECT_EQ(replayed.frame, alone->outcome.frame);
}
