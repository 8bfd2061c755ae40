#pragma once
// The time bookkeeping of the hearts: when the next heart is counted from (`lastSaveTime`), the
// phone's clock read through the platform, and, when allowed, the time of a time server. The
// first server reply records how far the phone's clock is from the server's (`diffTime`);
// later replies measure how much further it has since been moved ahead (`cheatTime`), and
// refills are delayed by that much.
//
// Status: 2 while a server request is under way (no hearts are counted meanwhile), 1 before
// any refill time was set, 0 otherwise.
#include <string>

#include "engine/network/http_client.h"
#include "engine/network/http_request.h"

class HeartManager {
public:
    HeartManager();
    // A time request still under way is cancelled: its reply never reaches a manager that is gone.
    ~HeartManager();
    HeartManager(const HeartManager&) = delete;
    HeartManager& operator=(const HeartManager&) = delete;

    void setServerInform(const std::string& url, const std::string& page, const std::string& auth);
    void setServerAuth();
    void setCanGetServerTime(bool value);
    void updateServerTime();
    void updateCurrentTimeFromServer();
    void updateCurrentTimeFromLocal();
    int getStatus() const;
    int getNewHeartsCount(int secondPerHeart);
    // Seconds until the next heart; negative when one is overdue; 0 while a request is under way.
    int getNextHeartTime(int secondPerHeart);
    void saveToCurrentTime();
    void addLastSaveTime(int count, int secondPerHeart);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void loadData();
    void saveData(bool onlyLastSave);

    bool canGetServerTime = false;
    bool hasDiffTimeRecord = false;
    int diffTime = 0;
    int cheatTime = 0;
    int lastSaveTime = 0;
    bool requesting = false;
    int currentTime = 0;
    int serverTime = 0;
    std::string serverUrl;
    std::string pageName;
    // "user:password" of the time server; never logged.
    std::string authorization;
    engine::HttpRequest request;

private:
    bool correctionInForce() const;

    engine::HttpClient::RequestId serverRequest = 0;
};
