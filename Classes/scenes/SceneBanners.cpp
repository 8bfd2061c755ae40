#include "scenes/SceneBanners.h"

#include "GameEngine/AdsManager.h"
#include "app/Game.h"
#include "engine/device/device.h"

void showSceneBanner(const std::string& japaneseName) {
    AdsManager& ads = *AdsManager::getInstance();
    if (engine::Device::getCurrentLanguage() == engine::LanguageType::JAPANESE) {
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
