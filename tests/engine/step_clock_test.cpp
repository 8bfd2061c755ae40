#include <gtest/gtest.h>

#include <vector>

#include "engine/app/step_clock.h"
#include "engine/base/fixed_step.h"

using namespace engine;

namespace {

// In double, as the clock's times are: a float sum such as 5 + kFixedStep loses the step's tail.
constexpr double step = kFixedStep;

// A display refreshing every interval seconds whose wake-ups come up to jitter late or early,
// in a repeating pattern (no randomness, no wall clock): the steps each of its frames ran.
std::vector<int> stepsPerFrame(double interval, double seconds, double jitter = 0) {
    const double pattern[] = {0.0, 1.0, -1.0, 0.5, -0.5, 0.25};
    StepClock clock;
    clock.restart(0);
    std::vector<int> steps;
    for (int frame = 1; frame * interval <= seconds; ++frame)
        steps.push_back(clock.takeDueSteps(frame * interval + jitter * pattern[frame % 6]));
    return steps;
}

int total(const std::vector<int>& steps) {
    int sum = 0;
    for (int stepped : steps) sum += stepped;
    return sum;
}

}  // namespace

TEST(StepClock, AnyDisplayRateRunsTheGameAtSixtyStepsASecond) {
    struct Case {
        double hertz;
        double jitter;
    };
    for (const Case display : {Case{60, 0}, Case{60, 0.0004}, Case{59.94, 0}, Case{144, 0}, Case{144, 0.0004},
                               Case{120, 0}, Case{75, 0}, Case{30, 0}}) {
        SCOPED_TRACE(testing::Message() << display.hertz << " Hz, jitter " << display.jitter);
        const std::vector<int> steps = stepsPerFrame(1 / display.hertz, 10, display.jitter);
        EXPECT_NEAR(total(steps), 600, 1) << "ten seconds are six hundred steps at every rate";
    }
}

TEST(StepClock, SixtyHertzStepsOncePerFrameEvenWithJitteredWakeUps) {
    for (const double jitter : {0.0, 0.0004}) {
        const std::vector<int> steps = stepsPerFrame(1 / 60.0, 10, jitter);
        for (size_t frame = 0; frame < steps.size(); ++frame)
            ASSERT_EQ(steps[frame], 1) << "frame " << frame << ", jitter " << jitter;
    }
}

TEST(StepClock, FasterDisplayShowsEachStepOnceAtAnEvenCadence) {
    // At 144 Hz a step is due every 2.4 refreshes: the frames that step are two or three
    // refreshes apart, never one (a step too soon) or four (one shown twice as long).
    for (const double hertz : {144.0, 120.0, 240.0}) {
        SCOPED_TRACE(testing::Message() << hertz << " Hz");
        const std::vector<int> steps = stepsPerFrame(1 / hertz, 10, 0.0002);
        const double refreshesPerStep = hertz / 60;
        int sinceLastStep = 0;
        bool first = true;
        for (int stepped : steps) {
            ASSERT_LE(stepped, 1) << "a display faster than the steps never runs two at once";
            ++sinceLastStep;
            if (stepped == 0) continue;
            if (!first) {
                EXPECT_GE(sinceLastStep, int(refreshesPerStep));
                EXPECT_LE(sinceLastStep, int(refreshesPerStep) + 1);
            }
            first = false;
            sinceLastStep = 0;
        }
    }
}

TEST(StepClock, SlowerDisplayCatchesUpInWholeStepsAndAStallIsCapped) {
    // 30 Hz: two steps a frame.
    for (int steps : stepsPerFrame(1 / 30.0, 2)) EXPECT_EQ(steps, 2);

    StepClock clock;
    clock.restart(100);
    EXPECT_EQ(clock.takeDueSteps(100 + step), 1);
    // A second-long stall makes up only a quarter of a second (15 steps), then the cadence resumes.
    EXPECT_EQ(clock.takeDueSteps(101 + step), 15);
    EXPECT_EQ(clock.takeDueSteps(101 + 2 * step), 1);
    // A clock read that goes backwards owes nothing.
    EXPECT_EQ(clock.takeDueSteps(100.5), 0);
}

TEST(StepClock, WaitsUntilTheNextStepAndOwesNothingForTimeAway) {
    StepClock clock;
    EXPECT_EQ(clock.takeDueSteps(5), 0) << "a stopped clock starts counting";
    EXPECT_NEAR(clock.secondsUntilNextStep(5), step, 1e-9);
    EXPECT_NEAR(clock.secondsUntilNextStep(5.01), step - 0.01, 1e-9);
    // Woken a little early by the wait, the step still runs; what it was early is owed.
    EXPECT_EQ(clock.takeDueSteps(5 + step - 0.0005), 1);
    EXPECT_NEAR(clock.secondsUntilNextStep(5 + step - 0.0005), step + 0.0005, 1e-9);
    // An input wakes the loop between steps: nothing is due yet.
    EXPECT_EQ(clock.takeDueSteps(5 + 1.5 * step), 0);
    EXPECT_EQ(clock.takeDueSteps(5 + 2 * step), 1);

    clock.stop();
    EXPECT_EQ(clock.takeDueSteps(60), 0) << "a minute in the background is not made up";
    EXPECT_EQ(clock.takeDueSteps(60 + step), 1);
}
