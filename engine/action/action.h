#pragma once
// Actions change a node over time. Timing is exact under fixed steps: an interval action adds up
// the step times it is given and finishes on the step where that sum reaches its duration,
// applying its exact end value; composite actions pass leftover time on to what follows.
#include <cstdint>

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action finishes or is removed; it must not touch the target afterwards.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;
    // Applies the state at progress t (0 start, 1 end; easing may go slightly past either).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a known length; the only kind a Sequence or Spawn can hold.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Seconds given to the action since it started; past the duration by the leftover of the
    // step that finished it.
    virtual double getElapsed() const = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

    float duration_;
};

// Happens at once, on the step it is reached.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    double getElapsed() const override { return 0; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    // The instant effect; update(t) calls it once.
    virtual void execute() = 0;
    void update(float t) override;

private:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const override { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    double elapsed_ = 0;
};

}  // namespace engine
