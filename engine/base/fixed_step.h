#pragma once
// The fixed logic step and the one rule for "has this much time passed" that actions and timers
// share.

namespace engine {

// Logic and physics always advance by this much per step, whatever the display does.
constexpr float kFixedStep = 1.0f / 60.0f;

// Fixed steps do not add up exactly in floating point (sixty of them may fall a hair short of
// one second); a margin far below one step keeps such a sum on the step it belongs to.
constexpr double kTimeEpsilon = 1e-6;

constexpr bool reachedEnd(double elapsed, double duration) {
    return elapsed + kTimeEpsilon >= duration;
}

}  // namespace engine
