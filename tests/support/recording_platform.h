#pragma once
// A platform for tests of the game's side of the bridge: it notes the calls the game makes, one
// line each ("setGameShareInfo|title|description|link|image"), and answers the few queries with
// values the test sets. Installed for the life of the object.
#include <string>
#include <utility>
#include <vector>

#include "GameEngine/CommonFunction.h"

class RecordingPlatform : public CommonFunction {
public:
    RecordingPlatform() { CommonFunction::setInstance(this); }
    ~RecordingPlatform() { CommonFunction::setInstance(nullptr); }
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    std::string getPackageName() override { return packageName; }
    bool isTablet() override { return tablet; }
    void scheduleNotification(const std::string& message, const std::string& key, int delay, int extra, bool repeat,
                              int interval) override {
        note({"scheduleNotification", message, key, std::to_string(delay), std::to_string(extra),
              repeat ? "true" : "false", std::to_string(interval)});
    }
    std::string getScheduledNotifications() override {
        note({"getScheduledNotifications"});
        return "DAILY_2100 listed";
    }
    void cancelNotification(const std::string& key) override { note({"cancelNotification", key}); }
    void cancelAllNotifications() override { note({"cancelAllNotifications"}); }
    void initGameShare() override { note({"initGameShare"}); }
    void setGameShareInfo(const char* title, const char* description, const char* link, const char* image) override {
        note({"setGameShareInfo", title, description, link, image});
    }
    void showGameShareTwitter() override { note({"showGameShareTwitter"}); }
    void initGameCenter() override { note({"initGameCenter"}); }
    void showLeaderboard(const char* leaderboard) override { note({"showLeaderboard", leaderboard}); }
    void sendLeaderboard(const char* leaderboard, int score) override {
        note({"sendLeaderboard", leaderboard, std::to_string(score)});
    }
    void startAIDLoading() override { note({"startAIDLoading"}); }
    void stopAIDLoading() override { note({"stopAIDLoading"}); }

    // The calls noted since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    // Only the calls of one operation, without taking them.
    std::vector<std::string> callsOf(const std::string& operation) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call == operation || call.starts_with(operation + "|")) found.push_back(call);
        return found;
    }

    std::string packageName = "a.b";
    bool tablet = false;
    std::vector<std::string> calls;

private:
    void note(std::vector<std::string> parts) {
        std::string line;
        for (const std::string& part : parts) line += (line.empty() ? "" : "|") + part;
        calls.push_back(line);
    }
};
