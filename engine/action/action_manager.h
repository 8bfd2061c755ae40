#pragma once
// Runs every node's actions once per step, targets in the order they first got an action and
// each target's actions in the order they were run. Actions are retained while they run; the
// target is not (a node that goes away takes its actions with it).
#include <cstddef>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref_ptr.h"

namespace engine {

class Node;

class ActionManager {
public:
    // Starts the action on the target now; it is stepped from the next update on.
    void addAction(Action* action, Node* target, bool paused);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::vector<RefPtr<Action>> actions;
        bool paused;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void stopAndDrop(RefPtr<Action>& slot);
    void sweep();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
