/*
 * Decides in each frame which ads appear, and keeps banners, web views, the house-ad overlay and
 * the GoodAd blocker from covering one another. Setters only store what the login or the scene
 * asks for; update() later compares it with the clock and the settings store and does the showing.
 * Covering ads hide what lies under them but leave a record of what was wanted (each banner's
 * visible mark, the shown flags of the web views, shownBanners), and the closing step reads that
 * record to bring things back. The platform does the actual work for interstitials, videos and
 * dialogs.
 */
#include "GameEngine/AdsManager.h"

#include <new>

#include "GameEngine/AdsBanner.h"
#include "GameEngine/AdsBannerAdmob.h"
#include "GameEngine/AdsBannerAdstir.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/LocalizedString.h"
#include "app/Game.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/network/http_client.h"
#include "engine/render/picture_bytes.h"
#include "engine/scene/director.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"

namespace {

// These keys outlive the run. Renaming one loses the value saved under the old name: a last time
// then reads as 0, and a cached picture counts as not downloaded.
constexpr char HOUSE_ADS_LAST_TIME[] = "HOUSE_ADS_LAST_TIME";
constexpr char HOUSE_ADS_IMAGE_LINK[] = "HOUSE_ADS_IMAGE_LINK";
constexpr char HOUSE_ADS_LINK[] = "HOUSE_ADS_LINK";
constexpr char HOUSE_ADS_FREQ[] = "HOUSE_ADS_FREQ";
constexpr char HOUSE_ADS_DOWNLOAD_FLAG[] = "HOUSE_ADS_DOWNLOAD_FLAG";
constexpr char DIALOG_ADS_LAST_TIME[] = "DIALOG_ADS_LAST_TIME";
constexpr char HOUSE_ADS_FILE[] = "houseads.png";
constexpr char HOUSE_ADS_TAG[] = "HOUSEADS";
constexpr float HOUSE_ADS_WIDTH = 518;
// One above the web views, which sit at 10000, so the overlay covers them on the same scene; the
// GoodAd blocker at 11000 covers both.
constexpr int HOUSE_ADS_Z_ORDER = 10001;
constexpr int GOOD_AD_Z_ORDER = 11000;

engine::SettingsStore& settings() { return *engine::SettingsStore::getInstance(); }

std::string houseAdsPath() { return engine::FileUtils::getInstance()->getWritablePath() + HOUSE_ADS_FILE; }

// The platform's clock, which is also the one the hearts count by.
int now() { return CommonFunction::getInstance()->getCurrentTime(); }

// The clock counts seconds and frequencies are in minutes: with a last showing at 10000 and a
// frequency of 60, the ad is due from 13600 on. An ad never shown has a last time of 0.
bool isDue(const char* lastTimeKey, int frequencyMinutes) {
    return now() - settings().getInt(lastTimeKey, 0) >= frequencyMinutes * 60;
}

// Null when the button cannot be created, for example from an unreadable picture path; the caller
// has to check. The lambda bridges the listener's Widget argument to handlers that take a Ref.
engine::Button* overlayButton(const std::string& normal, const std::string& pressed,
                              std::function<void(engine::Ref*)> handler) {
    engine::Button* button = engine::Button::create(normal, pressed);
    if (!button) return nullptr;
    button->setTouchEnabled(true);
    button->addClickEventListener([handler = std::move(handler)](engine::Widget* sender) { handler(sender); });
    return button;
}

CommonFunction& platform() { return *CommonFunction::getInstance(); }

// kind and action are written last, so they replace fields of the same name passed in by the
// caller.
void journalAd(const char* kind, const char* action, nlohmann::json fields = nlohmann::json::object()) {
    fields["kind"] = kind;
    fields["action"] = action;
    engine::Journal::write("ad", std::move(fields));
}

}  // namespace

AdsManager* AdsManager::_instance = nullptr;

AdsManager* AdsManager::getInstance() {
    // _instance is set only after the constructor has returned. Nothing the constructor calls may
    // use getInstance(), or it would start building a second manager.
    if (_instance == nullptr) _instance = new (std::nothrow) AdsManager();
    return _instance;
}

// Deleting null does nothing, and the destructor resets _instance, so a later getInstance() builds
// a fresh manager.
void AdsManager::destroyInstance() { delete _instance; }

// Runs on the first getInstance() call, so the configuration, the game and the platform must be
// usable by then. Both pages start loading here, long before a scene shows them.
AdsManager::AdsManager() {
    const std::string host = Configuration::get().adServerHost;
    const std::string language = Game::getInstance()->getLanguage();
    const std::string packageName = CommonFunction::getInstance()->getPackageName();
    // Inserted as they are: language codes and package names need no escaping.
    const std::string moreAppUrl = host + "/app/apps2.php?l=" + language + "&os=android&pn=" + packageName;
    // The path has to stay under "/ad": the strip checks its loads with isAdServerPage and would
    // hand any other address to the device.
    const std::string webViewIconUrl = host + "/ad/android/house_top/?pn=" + packageName + "&l=" + language;
    engine::log("AdsManager: moreAppUrl %s", moreAppUrl.c_str());
    engine::log("AdsManager: webViewIconUrl %s", webViewIconUrl.c_str());
    createMoreApp(moreAppUrl);
    createWebViewIcon(webViewIconUrl);
}

AdsManager::~AdsManager() {
    // The request's completion holds this manager. The flag also stays set after a failed
    // download, so the id may belong to a request that has already ended.
    if (houseAdsDownloading) engine::HttpClient::cancel(houseAdsRequest);
    // The overlay's buttons call back into this manager, so both layers leave the scene before it
    // is gone.
    if (houseAdsLayer) houseAdsLayer->removeFromParent();
    if (goodAdLayer) goodAdLayer->removeFromParent();
    _instance = nullptr;
}

void AdsManager::update(float dt, engine::Node* layer) {
    // GoodAd goes first because it may bring banners back. If a house ad is due in the same frame,
    // processHouseAds then finds them visible and hides them; in the other order they would come
    // up over the overlay.
    processGoodAd();
    processHouseAds(dt, layer);
    processDialogAds(dt, layer);
    processWebViewAdsReloads(dt);
}

void AdsManager::showHouseAds(bool enabled) { houseAdsEnabled = enabled; }

void AdsManager::setHouseAds(const std::string& imageUrl, const std::string& linkUrl, int frequency) {
    // Taken over even when the picture is already cached, so a new frequency counts from the next
    // frame on.
    houseAdsFrequency = frequency;
    houseAdsLink = linkUrl;
    if (loadedHouseAds(imageUrl, linkUrl)) {
        // The overlay is built once per run from a picture cached earlier; a button that exists
        // means it is ready.
        if (houseAdsButton == nullptr) loadHouseAds();
        return;
    }
    if (!houseAdsDownloading) {
        std::string url = "http://" + imageUrl;
        // "pic" is fetched as "pic-hd.png", while "pic.png" is fetched as it is. The link comes
        // without a scheme, which is why one is put in front.
        if (imageUrl.find(".png") == std::string::npos) url += "-hd.png";
        engine::HttpRequest request;
        request.type = engine::HttpRequest::Type::GET;
        request.url = url;
        request.tag = HOUSE_ADS_TAG;
        request.completion = [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onHttpRequestHouseAdsCompleted(client, response);
        };
        houseAdsRequest = engine::HttpClient::getInstance()->send(std::move(request));
        houseAdsDownloading = true;
    }
    settings().setString(HOUSE_ADS_IMAGE_LINK, imageUrl);
    settings().setString(HOUSE_ADS_LINK, linkUrl);
    settings().setInt(HOUSE_ADS_FREQ, frequency);
    // Cleared together with storing the new links, so a run that ends during the download finds no
    // complete picture next time and asks for it again.
    settings().setBool(HOUSE_ADS_DOWNLOAD_FLAG, false);
    settings().flush();
}

// All three must match: a changed click link alone makes the cached picture count as a different
// ad.
bool AdsManager::loadedHouseAds(const std::string& imageUrl, const std::string& linkUrl) {
    return settings().getBool(HOUSE_ADS_DOWNLOAD_FLAG, false) &&
           settings().getString(HOUSE_ADS_IMAGE_LINK, "") == imageUrl &&
           settings().getString(HOUSE_ADS_LINK, "") == linkUrl;
}

void AdsManager::onHttpRequestHouseAdsCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) return;
    // A failed download keeps houseAdsDownloading set: this run does not try again.
    if (!response->succeeded) {
        engine::log("AdsManager: House ads image download response failed, error buffer: %s",
                    response->errorBuffer.c_str());
        return;
    }
    // Only a picture is kept, and only whole: the flag below says the file is complete.
    if (!engine::isDecodablePng(response->body)) {
        engine::log("AdsManager: House ads image download is not a picture (%zu bytes); not saved",
                    response->body.size());
        return;
    }
    std::string error;
    if (!engine::writeFileAtomically(houseAdsPath(), response->body, error)) {
        engine::log("AdsManager: House ads image not saved: %s", error.c_str());
        return;
    }
    // Set only after the file is written. If the run ends between the two steps, the picture is
    // merely downloaded again; the other order could vouch for a file that is not there.
    settings().setBool(HOUSE_ADS_DOWNLOAD_FLAG, true);
    settings().flush();
    // Cleared on success, which lets a later setHouseAds with other links download within the same
    // run.
    houseAdsDownloading = false;
    loadHouseAds();
    engine::log("AdsManager: Save house ads image success.");
}

void AdsManager::loadHouseAds() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 center(origin.x + visible.width / 2, origin.y + visible.height / 2);
    const std::string path = houseAdsPath();
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("AdsManager: House ads image not exist, %s", path.c_str());
        return;
    }
    if (!houseAdsLayer) {
        houseAdsLayer = engine::Node::create();
        houseAdsLayer->setPosition(0, 0);
    }
    houseAdsLayer->setVisible(false);
    houseAdsLayer->removeAllChildren();
    // The old picture button went with the children. The pointer is cleared before the steps that
    // can return early, because processHouseAds takes a non-null button as proof of a finished
    // overlay.
    houseAdsButton = nullptr;

    engine::Button* background = overlayButton("Ads/none.png", "Ads/none.png", [this](engine::Ref* sender) { noneClicked(sender); });
    engine::Button* picture = overlayButton(path, path, [this](engine::Ref* sender) { houseAdsClicked(sender); });
    engine::Button* close = overlayButton("Ads/btn_close_off.png", "Ads/btn_close_on.png",
                                          [this](engine::Ref* sender) { houseAdsCloseClicked(sender); });
    // All three buttons or none: nothing has been added to the layer yet, so a failure leaves it
    // empty and houseAdsButton null.
    if (!background || !picture || !close) {
        engine::log("AdsManager: House ads overlay cannot be built from %s", path.c_str());
        return;
    }
    background->setPosition(center);
    // These are scale factors, not sizes: a background picture just one unit wide would already
    // span twice the visible width.
    background->setScale(visible.width * 2, visible.height * 2);
    background->setEnabled(false);

    const engine::Size size = picture->getContentSize();
    // Every picture gets the same width and keeps its proportions. One of 259 by 300 is scaled by
    // 2 to 518 by 600, and the close button lands 259 right of and 300 above the centre, on the
    // top right corner.
    const float scale = HOUSE_ADS_WIDTH / size.width;
    picture->setPosition(center);
    picture->setScale(scale);
    close->setPosition(center.x + size.width * scale / 2, center.y + size.height * scale / 2);

    houseAdsLayer->addChild(background, 0);
    houseAdsLayer->addChild(picture, 1);
    houseAdsLayer->addChild(close, 10);
    houseAdsButton = picture;
    engine::log("AdsManager: loading house ads %s", path.c_str());
}

// Shows the overlay when it is allowed, built, hidden, due and has a layer to go on. The time is
// stored only when all of that holds, so a blocked showing stays due and happens once the scene
// allows it.
void AdsManager::processHouseAds(float, engine::Node* layer) {
    if (!houseAdsEnabled || houseAdsButton == nullptr) return;
    if (!houseAdsLayer || houseAdsLayer->isVisible()) return;
    if (!isDue(HOUSE_ADS_LAST_TIME, houseAdsFrequency)) return;
    if (layer == nullptr) return;
    // Closing only hides the overlay, so it may still hang on the scene of its last showing.
    if (houseAdsLayer->getParent() != nullptr) houseAdsLayer->removeFromParentAndCleanup(false);
    layer->addChild(houseAdsLayer.get(), HOUSE_ADS_Z_ORDER);
    houseAdsLayer->setVisible(true);
    // Hidden without touching the record: isVisible() still answers true, and closeHouseAds finds
    // the same banners by it. The shown flags do that job for the web views below.
    for (const auto& banner : banners)
        if (banner->isVisible()) banner->hide(false);
    if (webViewIconShown && webViewIconView) webViewIconView->setVisible(false);
    for (size_t i = 0; i < webViewAds.size() && i < webViewAdsShown.size(); ++i)
        if (webViewAdsShown[i] && webViewAds[i]) webViewAds[i]->setVisible(false);
    // The wait counts from the moment of showing, not from the closing, and is saved at once so
    // that a restart does not show the ad again early.
    settings().setInt(HOUSE_ADS_LAST_TIME, now());
    settings().flush();
}

void AdsManager::houseAdsClicked(engine::Ref*) {
    engine::Device::openURL("http://" + houseAdsLink);
    closeHouseAds();
}

void AdsManager::houseAdsCloseClicked(engine::Ref*) {
    engine::log("AdsManager: House ads closed.");
    closeHouseAds();
}

void AdsManager::noneClicked(engine::Ref*) {}

// Undoes the hiding done by processHouseAds, using the records as they are now: a view whose shown
// flag was cleared while the overlay was up stays hidden. The overlay itself is kept for the next
// showing.
void AdsManager::closeHouseAds() {
    if (houseAdsLayer) houseAdsLayer->setVisible(false);
    for (const auto& banner : banners)
        if (banner->isVisible()) banner->show(false);
    if (webViewIconShown && webViewIconView) webViewIconView->setVisible(true);
    for (size_t i = 0; i < webViewAds.size() && i < webViewAdsShown.size(); ++i)
        if (webViewAdsShown[i] && webViewAds[i]) webViewAds[i]->setVisible(true);
}

void AdsManager::showDialogAds(bool enabled) { dialogAdsEnabled = enabled; }

void AdsManager::setDialogAds(const std::string& text, const std::string& linkUrl, int frequency) {
    dialogAdsText = text;
    dialogAdsLink = linkUrl;
    dialogAdsFrequency = frequency;
    engine::log("AdsManager: setDialogAds %s, %s, %d", text.c_str(), linkUrl.c_str(), frequency);
}

void AdsManager::processDialogAds(float, engine::Node*) {
    // Zero or less turns dialog ads off; without this test isDue would hold in each frame.
    if (!dialogAdsEnabled || dialogAdsFrequency <= 0) return;
    if (!isDue(DIALOG_ADS_LAST_TIME, dialogAdsFrequency)) return;
    CommonFunction::getInstance()->showDialogAds(LocalizedString("NOTICE_TEXT", "ERROR"), dialogAdsText,
                                                 LocalizedString("CANCEL_TEXT", "Cancel"),
                                                 LocalizedString("INSTALL_TEXT", "Install"), dialogAdsLink);
    engine::Journal::write("dialogAd", {{"link", dialogAdsLink}});
    settings().setInt(DIALOG_ADS_LAST_TIME, now());
    settings().flush();
    // Disarms GoodAd, so the next showGoodAd call only arms it again and a return to the game
    // right after the dialog brings no interstitial.
    showGoodAdNextTime(false);
}

void AdsManager::createBannerAdmob(const std::string& name) {
    banners.push_back(std::make_unique<AdsBannerAdmob>(name));
}

void AdsManager::createBannerAdstir(const std::string& media, const std::string& spot, float x, float y, float width,
                                    float height, float screenWidth, float screenHeight) {
    banners.push_back(std::make_unique<AdsBannerAdstir>(media, spot, x, y, width, height, screenWidth, screenHeight));
}

// False before initGoodAd has built the layer, so banners then show freely.
bool AdsManager::isGoodAdBlocking() const { return goodAdLayer && goodAdLayer->isVisible(); }

void AdsManager::showRecorded(AdsBanner& banner) {
    banner.show(true);
    journalAd("banner", "show", {{"name", banner.getFrame()}});
}

void AdsManager::showBanner() {
    // Rebuilt on every call, so the list holds just what the latest request asked for.
    shownBanners.clear();
    for (const auto& banner : banners) {
        if (!banner->isVisible() && !isGoodAdBlocking()) showRecorded(*banner);
        shownBanners.push_back(banner->getFrame());
    }
}

void AdsManager::showBanner(const std::string& name) {
    // Cleared before the search: a name that matches no banner leaves the list empty, and
    // processGoodAd then has nothing to bring back. Banners of other names that are on screen stay
    // there.
    shownBanners.clear();
    for (const auto& banner : banners) {
        if (banner->getFrame() != name) continue;
        if (!banner->isVisible() && !isGoodAdBlocking()) showRecorded(*banner);
        shownBanners.push_back(name);
        return;
    }
}

void AdsManager::hideBanner() {
    for (const auto& banner : banners) {
        // Skipping hidden banners keeps the journal to real changes, one entry for each banner
        // taken down.
        if (!banner->isVisible()) continue;
        banner->hide(true);
        journalAd("banner", "hide", {{"name", banner->getFrame()}});
    }
}

void AdsManager::hideBanner(const std::string& name) {
    for (const auto& banner : banners) {
        if (banner->getFrame() != name) continue;
        if (banner->isVisible()) {
            banner->hide(true);
            journalAd("banner", "hide", {{"name", name}});
        }
        return;
    }
}

void AdsManager::clearBannerList() { shownBanners.clear(); }

void AdsManager::initInterstitialNend(const std::string& apiKey, const std::string& spot) {
    // The platform gets pointers into the caller's strings, which are good only while those
    // strings live.
    platform().initNendInterstitial(apiKey.c_str(), spot.c_str());
}

void AdsManager::showInterstitialNend() {
    // Records the request, here as in the other show methods; no answer from the platform comes
    // back to this code to say whether an ad appeared.
    journalAd("interstitial", "show", {{"network", "nend"}});
    platform().showNendInterstitial();
}

void AdsManager::showInterstitialPlayhaven(const std::string& token, const std::string& secret,
                                           const std::string& placement) {
    journalAd("interstitial", "show", {{"network", "Playhaven"}});
    platform().showPlayhavenInterstitial(token.c_str(), secret.c_str(), placement.c_str());
}

void AdsManager::initVideoAdfurikun(const std::string& app) { platform().initAdfurikunVideo(app.c_str()); }

void AdsManager::showVideoAdfurikun() {
    journalAd("video", "show", {{"network", "Adfurikun"}});
    platform().showAdfurikunVideo();
}

void AdsManager::initVideoSmaad(const std::string& app, const std::string& zone) {
    platform().initSmaadVideo(app.c_str(), zone.c_str());
}

void AdsManager::showVideoSmaad() {
    journalAd("video", "show", {{"network", "Smaad"}});
    platform().showSmaadVideo();
}

void AdsManager::initOtherAID(const std::string& media) { platform().initAID(media.c_str()); }

void AdsManager::initGoodAd() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Measured from (0, 0) to the far corner of the visible area. With an origin of (0, 60) and
    // 640 by 960 visible, the button is 640 by 1020, centred at (320, 510).
    const engine::Size screen{origin.x + visible.width, origin.y + visible.height};
    engine::Button* button = engine::Button::create();
    engine::Node* layer = engine::Node::create();
    // If either part cannot be made, goodAdLayer stays null and showGoodAd returns without doing
    // anything.
    if (button && layer) {
        button->setContentSize(screen);
        button->setPosition(screen.width / 2, screen.height / 2);
        button->setTouchEnabled(true);
        button->addClickEventListener([this](engine::Widget* sender) { goodAdDummyBtnCallback(sender); });
        layer->addChild(button);
        layer->setVisible(false);
        goodAdDummyButton = button;
        goodAdLayer = layer;
    }
    platform().initGoodAd();
}

void AdsManager::showGoodAd(engine::Node* node) {
    if (!goodAdLayer || node == nullptr) return;
    // The flag starts false, so the first call only arms and the second shows. Showing does not
    // disarm: later calls keep showing until showGoodAdNextTime(false).
    if (!goodAdShowNextTime) {
        goodAdShowNextTime = true;
        return;
    }
    if (goodAdLayer->getParent()) goodAdLayer->removeFromParent();
    node->addChild(goodAdLayer.get(), GOOD_AD_Z_ORDER);
    goodAdLayer->setVisible(true);
    // Takes the banners down but leaves shownBanners alone, which is the list processGoodAd
    // restores from.
    hideBanner();
    journalAd("interstitial", "show", {{"network", "GoodAd"}});
    platform().showGoodAd();
}

void AdsManager::processGoodAd() {
    if (!isGoodAdBlocking()) return;
    // The platform is asked in each frame while the blocker is up; nothing else here signals the
    // end of the interstitial.
    if (platform().isGoodAdShowing()) return;
    goodAdLayer->setVisible(false);
    // A scene that calls clearBannerList or showBanner while the interstitial is up thereby
    // changes which banners return.
    for (const std::string& name : shownBanners) {
        for (const auto& banner : banners) {
            if (banner->getFrame() != name) continue;
            if (!banner->isVisible()) showRecorded(*banner);
            break;
        }
    }
}

void AdsManager::goodAdDummyBtnCallback(engine::Ref*) {}

void AdsManager::showGoodAdNextTime(bool value) { goodAdShowNextTime = value; }
