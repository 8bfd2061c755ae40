/*
 * Moves, scales and fades a node over time, and combines other actions in order, side by side or
 * endlessly. The simple actions record the node's state in startWithTarget() and compute each
 * value from that record and the progress t in update(), so a start must come before any update.
 * Sequence and Spawn turn both step() and update() into a time on their own clock, and advanceTo()
 * brings their children up to it.
 */
#include "engine/action/action_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
// The caller gets a pointer it does not own and must retain the action to keep it.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// The time a child of a composite should have reached, given the composite's time measured
// from the child's start; never backwards.
double stepTowards(FiniteTimeAction& child, double localTime) {
    // With a duration of 1 and 0.2 elapsed, a local time of 0.5 gives a step of 0.3, and a local
    // time of 5 gives 0.8, stopping at the child's end.
    return std::max(0.0, std::min(localTime, double(child.getDuration())) - child.getElapsed());
}
}  // namespace

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    // Null entries add no time here and are skipped below, so the duration matches the children
    // kept.
    for (FiniteTimeAction* a : actions) total += a ? a->getDuration() : 0;
    auto* sequence = new Sequence(static_cast<float>(total));
    for (FiniteTimeAction* a : actions)
        if (a) sequence->actions_.emplace_back(a);
    return autoreleased(sequence);
}

// No child is started yet: each starts when it is reached, so a MoveBy begins from where the child
// before it left the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones never started, so only the
    // current one can need stopping.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_);
}

// Once an easing has carried t past 1 the children are finished, and a later fall back to 1
// changes nothing.
void Sequence::update(float t) { advanceTo(double(t) * duration_); }

// With children of 1 and 2 seconds, a time of 1.5 steps the first by 1 and stops it, then starts
// the second and steps it by 0.5, all in one call.
void Sequence::advanceTo(double time) {
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(target_);
            currentStarted_ = true;
        }
        action.step(static_cast<float>(stepTowards(action, time - currentStart_)));
        // A call-back inside may have stopped this sequence (its target removed).
        if (!target_ || !action.isDone()) return;
        action.stop();
        // Advances by the nominal duration, so the time beyond it falls to the next child.
        currentStart_ += action.getDuration();
        ++current_;
        currentStarted_ = false;
    }
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) longest = std::max(longest, a ? a->getDuration() : 0.0f);
    auto* spawn = new Spawn(longest);
    for (FiniteTimeAction* a : actions)
        if (a) spawn->actions_.emplace_back(a);
    return autoreleased(spawn);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // Children that finished early were already stopped by advanceTo() and have no target.
    for (auto& a : actions_)
        if (a->getTarget()) a->stop();
    ActionInterval::stop();
}

// A child without a target counts as finished; with no children at all the spawn is done at once.
bool Spawn::isDone() const {
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const auto& a) { return !a->getTarget() || a->isDone(); });
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_);
}

void Spawn::update(float t) { advanceTo(double(t) * duration_); }

void Spawn::advanceTo(double time) {
    for (auto& a : actions_) {
        // A child's call-back may have stopped the whole spawn, so the target is checked before
        // each child.
        if (!target_) return;
        if (!a->getTarget()) continue;  // finished earlier
        a->step(static_cast<float>(stepTowards(*a, time)));
        if (a->isDone()) a->stop();
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// For a round of 1 second, a step of 2.5 leaves 1.5, then 0.5, so two rounds finish and the third
// is half way.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Read before the restart, which begins a fresh round.
        const double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length round would repeat forever within one step.
        if (leftover <= 0 || inner_->getDuration() <= 0) return;
        inner_->step(static_cast<float>(leftover));
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at each start, so repeated runs add up.
    start_ = target->getPosition();
}

// Set from the start position rather than added to the current one, so other changes to the
// position during the move are overwritten.
void MoveBy::update(float t) { target_->setPosition(start_ + delta_ * t); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, which the base call has just recorded.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // The exact end, not start + (end - start), which rounding can miss by a hair.
    target_->setPosition(t == 1.0f ? end_ : start_ + delta_ * t);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (t == 1.0f) {
        target_->setPosition(start_ + config_.endPosition);
        return;
    }
    // Cubic Bezier from (0,0) through the two control points to the end, all relative.
    const float u = 1 - t;
    // The start point is zero, so its u * u * u term drops out. At t = 0.5 the weights are 0.375,
    // 0.375 and 0.125.
    const Vec2 offset = config_.controlPoint1 * (3 * u * u * t) +
                        config_.controlPoint2 * (3 * u * t * t) + config_.endPosition * (t * t * t);
    target_->setPosition(start_ + offset);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Lands on the exact end, free of rounding.
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float value = start_ + (float(end_) - float(start_)) * t;
    // An easing can push t past 1: from 0 to 255 at t = 1.09 the value is 278, which would wrap to
    // 22 without the clamp.
    target_->setOpacity(t == 1.0f ? end_ : static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

// Only the end is fixed; like FadeOut, it starts from the node's current opacity.
FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

}  // namespace engine
