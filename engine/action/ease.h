#pragma once
// Easing: the wrapped action runs over the same time, but its progress follows a curve.
#include "engine/action/action.h"
#include "engine/base/ref_ptr.h"

namespace engine {

// Overshoots the end a little and settles back on it.
class EaseBackOut : public ActionInterval {
public:
    static EaseBackOut* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit EaseBackOut(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
