/*
 * Builds autoreleased one-shot actions and carries out their single effect, either calling a
 * stored function or switching the target node's visibility.
 */
#include "engine/action/action_instant.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so a CallFunc made without one does nothing.
    if (function_) function_();
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() { target_->setVisible(false); }

}  // namespace engine
