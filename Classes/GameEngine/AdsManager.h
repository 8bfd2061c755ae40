#pragma once
// The one coordinator of every ad the game shows. The running scene calls update() first in
// each frame with itself as the layer; it runs the GoodAd, house-ad and dialog-ad checks in
// that order.
//
// House ads and dialog ads come from the ad-server login (VELTA). The house ad is a picture,
// downloaded once and cached as "houseads.png" in the writable directory, shown in an overlay
// with a close button; the dialog ad is the platform's two-button dialog. Each shows only while
// the running scene allows it (showHouseAds, showDialogAds) and once its frequency in minutes
// has passed since the last showing, counted across runs through the settings store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"

namespace engine {
class Button;
class HttpClient;
class Node;
class Ref;
struct HttpResponse;
}  // namespace engine

class AdsBanner;

class AdsManager {
public:
    static AdsManager* getInstance();
    ~AdsManager();

    void update(float dt, engine::Node* layer);

    void showHouseAds(bool enabled);
    void setHouseAds(const std::string& imageUrl, const std::string& linkUrl, int frequency);
    // The cached picture is complete and is the one of these two links.
    bool loadedHouseAds(const std::string& imageUrl, const std::string& linkUrl);
    void onHttpRequestHouseAdsCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Builds the overlay, still hidden, from the cached picture.
    void loadHouseAds();
    void processHouseAds(float dt, engine::Node* layer);
    void houseAdsClicked(engine::Ref* sender);
    void houseAdsCloseClicked(engine::Ref* sender);
    void noneClicked(engine::Ref* sender);

    void showDialogAds(bool enabled);
    void setDialogAds(const std::string& text, const std::string& linkUrl, int frequency);
    void processDialogAds(float dt, engine::Node* layer);

    // True: the next showGoodAd really shows the GoodAd interstitial.
    void showGoodAdNextTime(bool value);

    // Web views are nodes that draw a page; they are absent until the web-view ads exist.
    engine::Node* moreAppView = nullptr;
    bool webViewIconShown = false;
    engine::Node* webViewIconView = nullptr;
    std::vector<bool> webViewAdsShown;
    std::vector<engine::RefPtr<engine::Node>> webViewAds;
    engine::Button* houseAdsButton = nullptr;
    std::string houseAdsLink;
    int houseAdsFrequency = 60;
    bool houseAdsEnabled = false;
    bool houseAdsDownloading = false;
    engine::RefPtr<engine::Node> houseAdsLayer;
    bool dialogAdsEnabled = false;
    std::string dialogAdsText;
    std::string dialogAdsLink;
    int dialogAdsFrequency = 0;
    std::vector<std::unique_ptr<AdsBanner>> banners;
    std::vector<std::string> shownBanners;
    bool goodAdShowNextTime = false;
    engine::RefPtr<engine::Node> goodAdLayer;
    engine::Button* goodAdDummyButton = nullptr;

private:
    AdsManager() = default;
    // The GoodAd blocker is not built yet, so there is nothing to take down.
    void processGoodAd() {}
    void closeHouseAds();

    static AdsManager* _instance;
};
