/*
 * Keeps a heart count in step with the refill clock of its HeartManager and stores it. init has to
 * run before tick: it sets the limits, credits hearts that came due since the last run and saves.
 * tick then adds due hearts one per call, the rest following on later calls.
 */
#include "GameEngine/Heart.h"

#include "GameEngine/Configuration.h"
#include "GameEngine/DataManager.h"

namespace {

constexpr char HEART_COUNT_KEY[] = "HEART_COUNT";
constexpr char TIME_SERVER_PATH[] = "/quillbay/";
constexpr char TIME_SERVER_PAGE[] = "getCurrentTime.php";

}  // namespace

Heart::Heart() : manager(std::make_unique<HeartManager>()) {
    const Configuration& configuration = Configuration::get();
    setServerInform(configuration.timeServerHost + TIME_SERVER_PATH, TIME_SERVER_PAGE,
                    configuration.timeServerCredentials);
}

void Heart::init(int newMaxHeart, int newSecondPerHeart) {
    maxHeart = newMaxHeart;
    secondPerHeart = newSecondPerHeart;
    // Must follow the two assignments: it fills up to maxHeart and divides elapsed time by
    // secondPerHeart.
    loadData();
    saveData();
}

void Heart::setServerInform(const std::string& url, const std::string& page, const std::string& auth) {
    manager->setServerInform(url, page, auth);
}

void Heart::setCanGetServerTime(bool value) { manager->setCanGetServerTime(value); }

int Heart::getTimerCountToNextHeart() { return manager->getNextHeartTime(secondPerHeart); }

void Heart::tick() {
    if (manager->getStatus() == 2) return;
    if (heartCount < maxHeart && manager->getNewHeartsCount(secondPerHeart) > 0) addHeart(1, true);
}

void Heart::addHeart(int count, bool moveTimer) {
    // With a maximum of 5, going from 3 to 4 moves the clock one interval; reaching 5 leaves it
    // alone, since removeHeart restarts it.
    if (moveTimer && heartCount + count < maxHeart) manager->addLastSaveTime(count, secondPerHeart);
    heartCount += count;
    saveData();
}

bool Heart::removeHeart(int count) {
    if (count < 1 || heartCount < count) return false;
    // A full counter's timer stands still; taking it below the maximum starts it from now.
    if (heartCount >= maxHeart && heartCount - count < maxHeart) manager->saveToCurrentTime();
    heartCount -= count;
    saveData();
    return true;
}

void Heart::updateServerTime() { manager->updateServerTime(); }

void Heart::loadData() {
    heartCount = DataManager::getInstance()->loadData(HEART_COUNT_KEY, maxHeart, true);
    const int newHearts = manager->getNewHeartsCount(secondPerHeart);
    const int status = manager->getStatus();
    // Status 1, no refill time yet, starts full; under status 2 neither branch runs and later
    // ticks credit the hearts.
    if (status == 1) {
        heartCount = maxHeart;
        manager->saveToCurrentTime();
    } else if (status == 0 && newHearts > 0 && heartCount < maxHeart) {
        // From 2 of 5, 2 due hearts give 4 and keep the started interval; 4 due hearts are cut to
        // 5.
        if (heartCount + newHearts < maxHeart) {
            addHeart(newHearts, true);
        } else {
            heartCount = maxHeart;
            manager->saveToCurrentTime();
        }
    }
}

void Heart::saveData() { DataManager::getInstance()->saveData(HEART_COUNT_KEY, heartCount, true); }
