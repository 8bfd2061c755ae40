#pragma once
// The desktop's local notifications: a schedule file in the data directory with one entry per
// key (message, first time, repeat interval), which the player or another program can read.
// Scheduling a key again replaces its entry. The file is replaced whole on every change, so a
// killed game leaves either the old schedule or the new one.
#include <cstdint>
#include <functional>
#include <string>

class NotificationSchedule {
public:
    // Seconds since the epoch.
    using Clock = std::function<int64_t()>;
    static constexpr const char* FILE_NAME = "notifications.json";

    // The file lives in the engine's writable directory, looked up at each use.
    explicit NotificationSchedule(Clock clock);

    // delay and interval in minutes; without repeat the interval is kept as 0.
    void schedule(const std::string& message, const std::string& key, int delay, bool repeat, int interval);
    bool isScheduled(const std::string& key) const;
    // One line per entry, in key order: "KEY at YYYY-MM-DD HH:MM UTC, every N minutes: message".
    std::string listing() const;
    void cancel(const std::string& key);
    void cancelAll();

    std::string path() const;

private:
    Clock clock_;
};
