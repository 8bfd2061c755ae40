// Game as the front for the store page, the game service and the three plug-ins: the requests
// it forwards and the plug-ins' events it hears. Nothing here grants an item or changes saved
// progress.
#include "GameEngine/AdsManager.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/FacebookPlugin.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/ReviewPlugin.h"
#include "GameEngine/StorePlugin.h"
#include "app/Game.h"
#include "app/StoreLink.h"
#include "engine/base/log.h"
#include "engine/device/device.h"

namespace {

// The product a test purchase reports; only a log line follows it.
constexpr char TEST_PRODUCT[] = "dorvane_iap_test";

// The engine's message box takes the message first: the notice's fixed text, titled with what
// happened.
void showNotice(const std::string& title) {
    engine::Device::messageBox(LocalizedString("NOTICE_TEXT", "ERROR"), title);
}

CommonFunction& platform() { return *CommonFunction::getInstance(); }

}  // namespace

void Game::setupPlugins() {
    ReviewPlugin::getInstance()->init();
    ReviewPlugin::getInstance()->setListener(this);
    StorePlugin::getInstance()->init();
    StorePlugin::getInstance()->setListener(this);
    FacebookPlugin::getInstance()->init();
}

void Game::iapPurchase(const std::string& product) { StorePlugin::getInstance()->purchase(product); }
void Game::iapRestore() { StorePlugin::getInstance()->restore(); }
void Game::showReview(bool force) { ReviewPlugin::getInstance()->show(force); }

bool Game::rateApp() {
    const bool opened = engine::Device::openURL(storeLink(platform().getPackageName()));
    // The return from the store page is the rating, not a moment for the return-to-app ad.
    AdsManager::getInstance()->showGoodAdNextTime(false);
    return opened;
}

void Game::signInGooglePlayServices() { platform().signInGooglePlayServices(); }
void Game::signOutGooglePlayServices() { platform().signOutGooglePlayServices(); }
bool Game::isSignedInGooglePlayServices() { return platform().isSignedInGooglePlayServices(); }
void Game::showAchievements() { platform().showAchievements(); }
void Game::showLeaderboard(const char* leaderboard) { platform().showLeaderboard(leaderboard); }
void Game::sendRanking(const char* leaderboard, int score) { platform().sendLeaderboard(leaderboard, score); }
void Game::sendAchievement(const char* achievement, float value) { platform().sendAchievement(achievement, value); }
void Game::logInFacebook() { FacebookPlugin::getInstance()->login(); }
void Game::logOutFacebook() { FacebookPlugin::getInstance()->logout(); }
bool Game::isLoggedInFacebook() { return FacebookPlugin::getInstance()->isLoggedIn(); }

void Game::onSuccess(const std::string& product) {
    engine::log("Purchase success! Product id %s", product.c_str());
    showNotice("Purchase success! Product id " + product);
    if (product == TEST_PRODUCT) engine::log("IAP: Added a hp item.");
}

void Game::onProductRequestFailure(const std::string& message) { showNotice(message); }

void Game::onRestoreComplete(bool, const std::string& message) { showNotice(message); }

void Game::onRate() { engine::log("Review: Rated! Add some items?"); }
