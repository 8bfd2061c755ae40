/*
 * Runs per-frame handlers and timers from four lists: two live ones that update() walks and two
 * that collect what is scheduled meanwhile. While updating_ is set, the live lists neither grow
 * nor shrink; removal only sets a flag. When the walk ends, flagged entries are swept out and the
 * added ones merged in. Outside a step, scheduling and removal change the live lists directly.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/fixed_step.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

namespace engine {

namespace {
// Entries flagged as removed do not count, so a target that was unscheduled during a step can be
// scheduled again before the sweep.
template <typename Entry>
bool hasLive(const std::vector<Entry>& entries, const void* target) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.target == target && !e.removed; });
}
}  // namespace

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (hasLive(updates_, target) || hasLive(addedUpdates_, target)) return;
    UpdateEntry entry{target, priority, paused, false, std::move(callback)};
    if (updating_) {
        addedUpdates_.push_back(std::move(entry));
        return;
    }
    // upper_bound finds the place after all entries of equal priority, which keeps ties in
    // scheduling order. With priorities 0, 5, 5, 10, a new 5 goes just before the 10.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
}

// Both lists are marked, so a handler added earlier in the same step is cancelled before it ever
// runs.
void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &addedUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.removed = true;
    if (!updating_) sweepRemoved();
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, uint32_t repeat,
                         float delay, bool paused, const std::string& key) {
    for (auto* list : {&timers_, &addedTimers_}) {
        for (Timer& t : *list) {
            if (t.target == target && t.key == key && !t.removed) {
                if (updating_ && list == &timers_) {
                    // The old call-back may be the one running now: retire it, add anew.
                    t.removed = true;
                    // This leaves only the inner loop. The added list is still searched, so
                    // scheduling the same key twice in one step updates the waiting timer instead
                    // of adding a second one.
                    break;
                }
                t.callback = std::move(callback);
                t.interval = interval;
                t.delay = delay;
                t.repeat = repeat;
                return;
            }
        }
    }
    Timer timer{target, key, std::move(callback), interval, delay, 0.0, repeat, 0, paused, false};
    (updating_ ? addedTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto* list : {&timers_, &addedTimers_})
        for (Timer& t : *list)
            if (t.target == target && t.key == key) t.removed = true;
    if (!updating_) sweepRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &addedTimers_})
        for (const Timer& t : *list)
            if (t.target == target && t.key == key && !t.removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (auto* list : {&timers_, &addedTimers_})
        for (Timer& t : *list)
            if (t.target == target) t.removed = true;
    if (!updating_) sweepRemoved();
}

// Takes effect at once, even from a call-back: entries of the target not yet reached in this step
// are skipped. A paused timer gathers no elapsed time, so it resumes from where it stopped.
void Scheduler::pauseTarget(const void* target) {
    for (auto* list : {&updates_, &addedUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = true;
    for (auto* list : {&timers_, &addedTimers_})
        for (Timer& t : *list)
            if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto* list : {&updates_, &addedUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = false;
    for (auto* list : {&timers_, &addedTimers_})
        for (Timer& t : *list)
            if (t.target == target) t.paused = false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Index loops: a call-back may schedule (into the added lists) but never reallocates these.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].paused || updates_[i].removed) continue;
        // Entries are only marked while updating, never erased or overwritten, so the
        // call-back stays valid while it runs even if it unschedules itself.
        RefPtr<Ref> keep(updates_[i].target);
        updates_[i].callback(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].paused || timers_[i].removed) continue;
        tick(timers_[i], dt);
    }
    // Cleared only after both loops. Until then an unschedule from a call-back must not sweep, as
    // erasing would shift the entries being walked and could destroy the running call-back.
    updating_ = false;
    sweepRemoved();
    mergeAdded();
}

// Makes at most one call per step, however large dt is. With delay 1 and interval 0.5, the first
// call is due at 1.5; if elapsed is 1.6 by then, the call-back receives 1.6, 0.1 is carried over,
// and the next call is due at 0.5.
void Scheduler::tick(Timer& timer, float dt) {
    timer.elapsed += dt;
    const double due = timer.interval + (timer.timesExecuted == 0 ? timer.delay : 0.0);
    if (!reachedEnd(timer.elapsed, due)) return;
    // Leftover time carries into the next period so a timer keeps its exact rhythm.
    const float fired = static_cast<float>(timer.elapsed);
    // The clamp keeps elapsed from going negative if reachedEnd accepts a time just short of due.
    timer.elapsed = std::max(0.0, timer.elapsed - due);
    ++timer.timesExecuted;
    // The first call is not a repeat, hence the strict comparison: with repeat 2 the count passes
    // it on the third call, which is the last.
    const bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
    // Marked before the call, so the call-back sees its key as free and may schedule it again.
    if (last) timer.removed = true;
    RefPtr<Ref> keep(timer.target);
    // With interval 0, nothing is subtracted once the delay is over and elapsed keeps growing, so
    // the call-back gets the step's dt instead.
    timer.callback(timer.interval > 0 ? fired : dt);
}

void Scheduler::mergeAdded() {
    for (UpdateEntry& e : addedUpdates_) {
        if (e.removed) continue;
        auto at = std::upper_bound(updates_.begin(), updates_.end(), e.priority,
                                   [](int p, const UpdateEntry& x) { return p < x.priority; });
        updates_.insert(at, std::move(e));
    }
    addedUpdates_.clear();
    for (Timer& t : addedTimers_)
        if (!t.removed) timers_.push_back(std::move(t));
    addedTimers_.clear();
}

// Must not run during the loops of update(), since it moves and destroys entries.
void Scheduler::sweepRemoved() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(addedUpdates_, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(addedTimers_, [](const Timer& t) { return t.removed; });
}

}  // namespace engine
