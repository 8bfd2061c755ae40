/*
 * Drives both kinds of action through update(): an instant runs its effect once per start, an
 * interval turns its summed step time into progress.
 */
#include "engine/action/action.h"

#include "engine/base/fixed_step.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Clearing this lets the same action run again.
    done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
    if (done_) return;
    done_ = true;
    execute();
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return reachedEnd(elapsed_, duration_); }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

}  // namespace engine
