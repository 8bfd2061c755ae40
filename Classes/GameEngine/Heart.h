#pragma once
// A counter of lives that refill over time: at most maxHeart, one more every secondPerHeart
// seconds while below the maximum, kept across runs in the encrypted store. Its manager keeps
// the refill clock and, when allowed, corrects it against the time server. The owner calls
// tick() regularly (for example every frame).
#include <memory>
#include <string>

#include "GameEngine/HeartManager.h"

class Heart {
public:
    // Points the manager at the configured time server; 5 hearts, one per 1800 seconds.
    Heart();

    void init(int maxHeart, int secondPerHeart);
    void setServerInform(const std::string& url, const std::string& page, const std::string& auth);
    void setMaxHeart(int value) { maxHeart = value; }
    void setSecondPerHeart(int value) { secondPerHeart = value; }
    void setCanGetServerTime(bool value);
    int getMaxHeart() const { return maxHeart; }
    int getSecondPerHeart() const { return secondPerHeart; }
    int getHeartCount() const { return heartCount; }
    int getTimerCountToNextHeart();
    // Adds at most one heart that has come due.
    void tick();
    void addHeart(int count, bool moveTimer);
    // False, and nothing changes, for a count below 1 or above the hearts there are.
    bool removeHeart(int count);
    void updateServerTime();
    void loadData();
    void saveData();

    std::unique_ptr<HeartManager> manager;
    int maxHeart = 5;
    int secondPerHeart = 1800;
    int heartCount = 0;
};
