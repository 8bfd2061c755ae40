/*
 * Keeps notifications as entries of one JSON object on disk, with no copy in memory. Every
 * operation reads the file afresh, and those that change it write the whole object back, so edits
 * made by another program between two calls are seen. Times are counted in seconds from the
 * injected clock, while delays and intervals stay in minutes.
 */
#include "desktop/NotificationSchedule.h"

#include <ctime>
#include <utility>

#include "desktop/JsonFile.h"
#include "engine/storage/file_utils.h"

namespace {

// A missing or non-string member reads as "?", so a hand-edited entry still gives a line in the
// listing.
std::string textOf(const nlohmann::json& entry, const char* name) {
    const auto member = entry.find(name);
    return member != entry.end() && member->is_string() ? member->get<std::string>() : "?";
}

long numberOf(const nlohmann::json& entry, const char* name) {
    const auto member = entry.find(name);
    return member != entry.end() && member->is_number_integer() ? member->get<long>() : 0;
}

std::string utcText(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

}  // namespace

NotificationSchedule::NotificationSchedule(Clock clock) : clock_(std::move(clock)) {}

std::string NotificationSchedule::path() const {
    return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME;
}

void NotificationSchedule::schedule(const std::string& message, const std::string& key, int delay, bool repeat,
                                    int interval) {
    nlohmann::json entries = readJsonObject(path());
    // Widening before the multiplication keeps long delays from overflowing int: 40,000,000
    // minutes is 2,400,000,000 seconds. With the clock at 1000 and a delay of 5, the first time is
    // 1300.
    const int64_t first = clock_() + int64_t(delay) * 60;
    entries[key] = {{"message", message},
                    {"delayMinutes", delay},
                    {"firstTime", first},
                    {"firstTimeUtc", utcText(first)},
                    {"repeatMinutes", repeat ? interval : 0}};
    replaceJsonFile(path(), entries);
}

bool NotificationSchedule::isScheduled(const std::string& key) const { return readJsonObject(path()).contains(key); }

std::string NotificationSchedule::listing() const {
    std::string lines;
    // The object needs a name because items() refers to it throughout the loop.
    const nlohmann::json entries = readJsonObject(path());
    for (const auto& [key, entry] : entries.items()) {
        if (!entry.is_object()) continue;
        if (!lines.empty()) lines += '\n';
        lines += key + " at " + textOf(entry, "firstTimeUtc") + ", every " + std::to_string(numberOf(entry, "repeatMinutes")) +
                 " minutes: " + textOf(entry, "message");
    }
    return lines;
}

void NotificationSchedule::cancel(const std::string& key) {
    nlohmann::json entries = readJsonObject(path());
    // An unknown key erases nothing and leaves the file untouched.
    if (entries.erase(key) > 0) replaceJsonFile(path(), entries);
}

void NotificationSchedule::cancelAll() { replaceJsonFile(path(), nlohmann::json::object()); }
