/*
 * Chooses between one named banner and the unnamed request by asking the device's language at each
 * call, so nothing is remembered here between calls.
 */
#include "scenes/SceneBanners.h"

#include "GameEngine/AdsManager.h"
#include "app/Game.h"
#include "engine/device/device.h"

bool isJapaneseDevice() { return engine::Device::getCurrentLanguage() == engine::LanguageType::JAPANESE; }

void showSceneBanner(const std::string& japaneseName) {
    AdsManager& ads = *AdsManager::getInstance();
    if (isJapaneseDevice()) {
        ads.showBanner(japaneseName);
    } else {
        ads.showBanner();
    }
}

void hideSceneBanners() {
    AdsManager::getInstance()->hideBanner();
    AdsManager::getInstance()->clearBannerList();
}

const char* resultBannerName() { return Game::isTallScreenSize() ? "2" : "1"; }

void showResultBanners(engine::Node& scene) {
    AdsManager& ads = *AdsManager::getInstance();
    if (isJapaneseDevice()) {
        ads.hideBanner();
        ads.showBanner(resultBannerName());
    }
    // The same 0 is passed to hideWebViewAds when the unlock notice or the result tutorial needs
    // this ad out of the way.
    ads.showWebViewAds(0, &scene);
}
