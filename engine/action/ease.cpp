/*
 * Wraps an action and feeds it reshaped progress through update(), never step(), while start and
 * stop are passed straight on.
 */
#include "engine/action/ease.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseBackOut(action);
    ease->autorelease();
    return ease;
}

EaseBackOut::EaseBackOut(ActionInterval* action)
    : ActionInterval(action->getDuration()), inner_(action) {}

void EaseBackOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseBackOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseBackOut::update(float t) {
    // The usual back-out curve, overshoot factor 1.70158; exactly 1 at t = 1.
    constexpr float overshoot = 1.70158f;
    const float u = t - 1;
    // At t = 0.5, u is -0.5 and the result about 1.088, so the inner action must accept progress
    // above 1.
    inner_->update(t == 1.0f ? 1.0f : u * u * ((overshoot + 1) * u + overshoot) + 1);
}

}  // namespace engine
