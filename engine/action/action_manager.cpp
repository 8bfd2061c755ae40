#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back({target, {}, paused});
        entry = &entries_.back();
    }
    // Counted from now: an action run during this update waits for the next one.
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopAndDrop(RefPtr<Action>& slot) {
    // Clear the slot first: stop() may call back into the manager.
    RefPtr<Action> action = std::move(slot);
    slot = nullptr;
    action->stop();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (RefPtr<Action>& slot : entry->actions)
        if (slot && slot->getTag() == tag) {
            stopAndDrop(slot);
            break;
        }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // Looked up again after each stop(): a stop may add or remove entries.
    for (size_t i = 0;; ++i) {
        Entry* entry = find(target);
        if (!entry) break;
        if (i >= entry->actions.size()) {
            entry->target = nullptr;
            break;
        }
        if (entry->actions[i]) stopAndDrop(entry->actions[i]);
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    // The first target still running is looked up afresh each time: a stop() may add entries
    // or, outside an update, sweep the list. During an update the entries stay where they are
    // (update() walks them by index) and go in its closing sweep.
    for (;;) {
        const auto running = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.target; });
        if (running == entries_.end()) break;
        removeAllActionsFromTarget(running->target);
    }
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = find(target))
        for (const RefPtr<Action>& action : entry->actions)
            if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return std::count_if(entry->actions.begin(), entry->actions.end(),
                         [](const RefPtr<Action>& a) { return bool(a); });
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Sizes are taken up front so that what is added during this update waits; indices are
    // used throughout because an action's call-back may add entries (reallocating the list).
    const size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        if (entries_[i].paused || !entries_[i].target) continue;
        // The target stays alive while its actions run, even if one of them removes it.
        RefPtr<Node> target(entries_[i].target);
        const size_t actionCount = entries_[i].actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            RefPtr<Action> action = entries_[i].actions[j];
            if (!action) continue;
            action->step(dt);
            if (entries_[i].actions[j] == action && action->isDone())
                stopAndDrop(entries_[i].actions[j]);
            if (entries_[i].paused || !entries_[i].target) break;
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    for (Entry& e : entries_)
        std::erase_if(e.actions, [](const RefPtr<Action>& a) { return !a; });
    std::erase_if(entries_, [](const Entry& e) { return !e.target || e.actions.empty(); });
}

}  // namespace engine
