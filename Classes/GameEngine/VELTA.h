#pragma once
// The ad-server login: once per run the game posts a description of the device and the app to
// its maker's ad server, which may answer with a user id (kept as "device_id" and sent back
// with every later login) and up to three house-ad and three dialog-ad candidates. The first
// candidate of each kind whose app is not installed goes to AdsManager.
//
// The request carries the configured Basic credentials in its header; the header is never
// logged (the body, which holds only device facts, is).
#include <nlohmann/json.hpp>

#include "engine/base/ref.h"
#include "engine/network/http_client.h"

class VELTA : public engine::Ref {
public:
    static VELTA* getInstance();
    // Deletes the one there is, if any, without making one to delete.
    static void destroyInstance();
    // A login still under way is cancelled: its answer never reaches a login that is gone.
    ~VELTA() override;

    // Does nothing while a request is under way.
    void logIn();
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // One candidate; true when it was handed to AdsManager.
    bool getHouseAds(const nlohmann::json& candidate);
    bool getDialogAds(const nlohmann::json& candidate);

    bool loggingIn = false;
    bool replyHandled = false;

private:
    VELTA() = default;

    static VELTA* _instance;
    engine::HttpClient::RequestId loginRequest = 0;
};
