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
//
// Web-view ads, the icon strip and the more-apps page are pages of the ad server shown in the
// engine's web view. Each view is made once, loads at once and stays loaded and invisible;
// showing one moves it onto the scene asked for (z 10000) and reveals it. The icon strip and
// the web-view ads load only the ad server's own pages under "/ad" and hand every other link to
// the device, which opens it outside the game. A web-view ad page that fails is loaded again
// after 1 s, then 2, 4, ... up to five minutes between tries, until it loads; of its failures
// only the first and the tries after the longest wait are logged (PageRetry).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/PageRetry.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/network/http_client.h"
#include "engine/web/web_view.h"

namespace engine {
class Button;
class HttpClient;
class Node;
class Ref;
struct HttpResponse;
}  // namespace engine

class AdsBanner;

// Where the icon strip sits: BOTTOM (1) at the bottom edge of the screen, any other value at
// the top edge.
enum Gravity { TOP = 0, BOTTOM = 1 };

// The call-backs of the icon strip and of the web-view ads, given the view and the URL.
bool webViewIconShouldStartLoadWithRequest(engine::WebView* view, const std::string& url);
void webViewIconDidFinishLoad(engine::WebView* view, const std::string& url);
void webViewIconDidFailLoad(engine::WebView* view, const std::string& url);
bool webViewAdsShouldStartLoadWithRequest(engine::WebView* view, const std::string& url);
void webViewAdsDidFinishLoad(engine::WebView* view, const std::string& url);
void webViewAdsDidFailLoad(engine::WebView* view, const std::string& url);

class AdsManager {
public:
    static AdsManager* getInstance();
    // Deletes the one there is, if any, without making one to delete.
    static void destroyInstance();
    // A house-ad picture still downloading is cancelled: it never reaches a manager that is gone.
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

    void createBannerAdmob(const std::string& name);
    void createBannerAdstir(const std::string& media, const std::string& spot, float x, float y, float width,
                            float height, float screenWidth, float screenHeight);
    // Shows every banner, or the first of that name, unless the GoodAd blocker is up; either
    // way the names asked for are remembered, so the blocker's end brings them back.
    void showBanner();
    void showBanner(const std::string& name);
    // Hides every visible banner, or the first of that name; the remembered names stay.
    void hideBanner();
    void hideBanner(const std::string& name);
    void clearBannerList();

    void initInterstitialNend(const std::string& apiKey, const std::string& spot);
    void showInterstitialNend();
    void showInterstitialPlayhaven(const std::string& token, const std::string& secret,
                                   const std::string& placement);
    void initVideoAdfurikun(const std::string& app);
    void showVideoAdfurikun();
    void initVideoSmaad(const std::string& app, const std::string& zone);
    void showVideoSmaad();
    void initOtherAID(const std::string& media);

    // The GoodAd interstitial is the one shown when the player comes back to the game. Its
    // blocker, a hidden full-screen button, keeps the scene from taking touches under it.
    void initGoodAd();
    // Over node: shows the interstitial when armed, else only arms the next call.
    void showGoodAd(engine::Node* node);
    // True: the next showGoodAd really shows the GoodAd interstitial.
    void showGoodAdNextTime(bool value);
    void goodAdDummyBtnCallback(engine::Ref* sender);

    void createMoreApp(const std::string& url);
    void showMoreApp(engine::Node* node);
    void hideMoreApp();
    void createWebViewIcon(const std::string& url);
    void showWebViewIcon(engine::Node* node, int gravity);
    void hideWebViewIcon();
    void createWebViewAds(int index, const std::string& url, const engine::Size& size, const engine::Vec2& position);
    engine::WebView* getWebViewAds(int index);
    void showWebViewAds(int index, engine::Node* node);
    void hideWebViewAds(int index);
    // The page of a web-view ad failed: it is loaded again after the next delay (PageRetry).
    void scheduleWebViewAdsReload(engine::WebView* view);
    // It loaded: the next failure waits the shortest delay again.
    void resetWebViewAdsReload(engine::WebView* view);
    // Whether what the page of a web-view ad reports now goes to the log: not while it is
    // being tried again after a failure, unless after the longest wait.
    bool isWebViewAdsReportLogged(engine::WebView* view) const;

    engine::RefPtr<engine::WebView> moreAppView;
    bool webViewIconShown = false;
    engine::RefPtr<engine::WebView> webViewIconView;
    std::vector<bool> webViewAdsShown;
    std::vector<engine::RefPtr<engine::WebView>> webViewAds;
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
    AdsManager();
    // Counts down the reloads of failed web-view ad pages in game time.
    void processWebViewAdsReloads(float dt);
    std::vector<PageRetry> webViewAdsReloads;
    // Takes the blocker down once the platform's interstitial is gone and brings back the
    // banners the scene asked for.
    void processGoodAd();
    bool isGoodAdBlocking() const;
    void showRecorded(AdsBanner& banner);
    void closeHouseAds();

    static AdsManager* _instance;
    engine::HttpClient::RequestId houseAdsRequest = 0;
};
