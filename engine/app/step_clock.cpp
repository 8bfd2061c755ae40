/*
 * Turns elapsed time into a count of fixed steps, carrying what is left over in pending_ from one
 * call to the next.
 */
#include "engine/app/step_clock.h"

#include <algorithm>

#include "engine/base/fixed_step.h"

namespace engine {

void StepClock::restart(double now) {
    last_ = now;
    pending_ = 0;
    stopped_ = false;
}

int StepClock::takeDueSteps(double now) {
    if (stopped_) {
        restart(now);
        return 0;
    }
    pending_ = std::min(pending_ + std::max(now - last_, 0.0), kMaxCatchUpSeconds);
    last_ = now;
    int steps = 0;
    // A step taken early leaves pending_ slightly below zero, so the following step waits that
    // much longer.
    while (pending_ >= kFixedStep - kEarlyStepTolerance) {
        pending_ -= kFixedStep;
        ++steps;
    }
    return steps;
}

double StepClock::secondsUntilNextStep(double now) const {
    return kFixedStep - pending_ - (now - last_);
}

}  // namespace engine
