/*
 * Works out how many hearts are due from the device clock, the stored start time and an optional
 * correction from a time server. setServerInform prepares a POST request, setCanGetServerTime or
 * updateServerTime sends it, and the completion turns the reply into serverTime, diffTime and
 * cheatTime. The counting methods read those fields and give 0 while a request is pending. The
 * start time and diffTime are stored; cheatTime lasts only for the run.
 */
#include "GameEngine/HeartManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "GameEngine/Base64.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/DataManager.h"
#include "engine/base/log.h"
#include "engine/network/http_client.h"

namespace {

constexpr char LAST_SAVE_TIME_KEY[] = "HM_LAST_SAVE_TIME";
constexpr char HAS_DIFF_TIME_RECORD_KEY[] = "HM_HAS_DT_RECORD";
constexpr char DIFF_TIME_KEY[] = "HM_DIFF_TIME";

// The C rule for decimal integers: leading digits, anything else gives 0.
int decimal(const std::string& text) { return int(std::strtol(text.c_str(), nullptr, 10)); }

DataManager& data() { return *DataManager::getInstance(); }

// The times are ints of seconds, but a server or a stored value may be far off: their sums and
// differences are worked out wide and stop at the ends of the int range instead of wrapping.
int clampedToInt(long long value) {
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

HeartManager::HeartManager() { loadData(); }

HeartManager::~HeartManager() {
    // The completion holds a bare this pointer, so it must not run after destruction.
    if (requesting) engine::HttpClient::cancel(serverRequest);
}

void HeartManager::setServerInform(const std::string& url, const std::string& page, const std::string& auth) {
    serverUrl = url;
    pageName = page;
    authorization = auth;
    setServerAuth();
}

void HeartManager::setServerAuth() {
    // Starting from a fresh request leaves no header or completion of an earlier setup behind.
    request = engine::HttpRequest();
    request.type = engine::HttpRequest::Type::POST;
    request.url = serverUrl + pageName;
    request.headers = {"Authorization: Basic " + base64Encode(authorization)};
    request.completion = [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    };
}

void HeartManager::setCanGetServerTime(bool value) {
    canGetServerTime = value;
    // Switching on sends a request at once, so the address has to be set before.
    updateServerTime();
}

void HeartManager::updateServerTime() {
    if (canGetServerTime) updateCurrentTimeFromServer();
}

void HeartManager::updateCurrentTimeFromServer() {
    if (requesting) return;
    requesting = true;
    serverRequest = engine::HttpClient::getInstance()->send(request);
}

void HeartManager::updateCurrentTimeFromLocal() { currentTime = CommonFunction::getInstance()->getCurrentTime(); }

int HeartManager::getStatus() const {
    if (requesting) return 2;
    return lastSaveTime == 0 ? 1 : 0;
}

// serverTime is 0 until a reply of this run arrives and after a failed one, so a stored diffTime
// alone corrects nothing.
bool HeartManager::correctionInForce() const { return hasDiffTimeRecord && canGetServerTime && serverTime != 0; }

int HeartManager::getNewHeartsCount(int secondPerHeart) {
    if (getStatus() != 0 || secondPerHeart < 1) return 0;
    updateCurrentTimeFromLocal();
    const long long first = secondPerHeart + (correctionInForce() ? cheatTime : 0);
    // The refill times are lastSaveTime + first + k * secondPerHeart for k = 0, 1, 2, ...
    const long long sinceFirst = static_cast<long long>(currentTime) - lastSaveTime - first;
    // With a start at 10000, 1800 seconds per heart, no correction and the clock at 13700,
    // sinceFirst is 1900, and 1900 / 1800 + 1 gives 2 hearts, due at 11800 and 13600. Negative
    // values need their own case because division rounds towards zero: -100 / 1800 + 1 would give
    // 1.
    return sinceFirst < 0 ? 0 : clampedToInt(sinceFirst / secondPerHeart + 1);
}

int HeartManager::getNextHeartTime(int secondPerHeart) {
    if (getStatus() == 2) return 0;
    updateCurrentTimeFromLocal();
    return clampedToInt(static_cast<long long>(lastSaveTime) + secondPerHeart + (correctionInForce() ? cheatTime : 0) -
                        currentTime);
}

void HeartManager::saveToCurrentTime() { addLastSaveTime(-1, -1); }

void HeartManager::addLastSaveTime(int count, int secondPerHeart) {
    updateCurrentTimeFromLocal();
    // Two negative arguments, as saveToCurrentTime passes, mean a restart from now. Otherwise the
    // start moves by whole intervals, so time already waited still counts: 10000 + 2 * 1800 is
    // 13600.
    if (lastSaveTime == 0 || (count < 0 && secondPerHeart < 0)) {
        // cheatTime is taken off here because the counting methods add it again; the next heart is
        // then one full interval away.
        lastSaveTime = canGetServerTime && serverTime != 0 ? clampedToInt(static_cast<long long>(currentTime) - cheatTime)
                                                           : currentTime;
    } else {
        lastSaveTime = clampedToInt(lastSaveTime + static_cast<long long>(count) * secondPerHeart);
    }
    saveData(true);
}

void HeartManager::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // Cleared first, so that each way out below ends status 2.
    requesting = false;
    if (response == nullptr) return;
    // With exceptions off, a broken body parses to a discarded value, which is not an object and
    // so takes the same branch as a failed request.
    const nlohmann::json reply =
        response->succeeded ? nlohmann::json::parse(response->body, nullptr, false) : nlohmann::json();
    const bool hasTime = reply.is_object() && reply.contains("timeInString") && reply["timeInString"].is_string();
    if (!hasTime) {
        // A reply without the time switches the correction off just as a failed request does.
        engine::log("error buffer: %s",
                    response->succeeded ? "the reply holds no timeInString" : response->errorBuffer.c_str());
        serverTime = 0;
        return;
    }
    serverTime = decimal(reply["timeInString"].get<std::string>());
    updateCurrentTimeFromLocal();
    engine::log("current server time: %ld", long(serverTime));
    engine::log("current local time: %ld", long(currentTime));
    if (hasDiffTimeRecord) {
        // If the first reply came at local 1000 and server 900, diffTime is 100; at local 5000 and
        // server 1300, 5000 - 100 - 1300 shows the clock 3600 seconds ahead.
        cheatTime = clampedToInt(static_cast<long long>(currentTime) - diffTime - serverTime);
        engine::log("HeartManager - cheat time: %ld", long(cheatTime));
    } else {
        hasDiffTimeRecord = true;
        diffTime = clampedToInt(static_cast<long long>(currentTime) - serverTime);
        cheatTime = 0;
    }
    saveData(false);
}

void HeartManager::loadData() {
    lastSaveTime = decimal(data().loadData(LAST_SAVE_TIME_KEY, "0", true));
    hasDiffTimeRecord = data().loadData(HAS_DIFF_TIME_RECORD_KEY, false, true);
    diffTime = decimal(data().loadData(DIFF_TIME_KEY, "0", true));
}

void HeartManager::saveData(bool onlyLastSave) {
    data().saveData(LAST_SAVE_TIME_KEY, std::to_string(lastSaveTime), true);
    if (onlyLastSave) return;
    data().saveData(HAS_DIFF_TIME_RECORD_KEY, hasDiffTimeRecord, true);
    data().saveData(DIFF_TIME_KEY, std::to_string(diffTime), true);
}
