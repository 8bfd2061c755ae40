#pragma once
// Per-frame handlers and timed call-backs, run by the director once per fixed step.
// Order within a step: per-frame handlers by priority (lower first, ties in the order they were
// scheduled), then timed call-backs in the order they were scheduled. Anything scheduled during
// a step starts on the next step; anything removed during a step is skipped at once. A target is
// retained while its call-back runs, so a node may remove (and so free) itself from there.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr uint32_t REPEAT_FOREVER = std::numeric_limits<uint32_t>::max();

    // The per-frame handler of a target; one per target (a second call changes nothing).
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // Calls callback every `interval` seconds (0: every step), first after `delay` + `interval`,
    // `repeat` more times after the first (REPEAT_FOREVER: until removed). The key names it
    // within the target; scheduling an existing key again replaces its timing and call-back.
    void schedule(Callback callback, Ref* target, float interval, uint32_t repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        bool paused;
        bool removed;
        Callback callback;
    };
    struct Timer {
        Ref* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        uint32_t repeat;
        uint32_t timesExecuted;
        bool paused;
        bool removed;
    };

    void tick(Timer& timer, float dt);
    void mergeAdded();
    void sweepRemoved();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::vector<UpdateEntry> addedUpdates_;
    std::vector<Timer> addedTimers_;
    bool updating_ = false;
};

}  // namespace engine
