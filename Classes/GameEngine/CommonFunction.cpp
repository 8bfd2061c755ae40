/*
 * Supplies the platform that answers when no backend is installed, and the pointer through which
 * the game finds whichever one is. getInstance returns the installed backend or falls back to a
 * single do-nothing object. The base methods return fixed values and keep no state, except
 * setAdsVideoCallback, which stores its three pointers.
 */
#include "GameEngine/CommonFunction.h"

// Null means that no backend is chosen; the next getInstance then fills in the do-nothing object.
CommonFunction* CommonFunction::_instance = nullptr;

CommonFunction* CommonFunction::getInstance() {
    if (_instance == nullptr) {
        // Made once: withdrawing a backend (tests do) falls back to this same object.
        static CommonFunction* const doNothing = new CommonFunction();
        // As the same object comes back each time, callbacks stored in it earlier are still there
        // after a backend has been withdrawn.
        _instance = doNothing;
    }
    return _instance;
}

// The previous backend is not deleted, and its video callbacks are not carried over to the new
// one; they have to be set again through setAdsVideoCallback.
void CommonFunction::setInstance(CommonFunction* backend) { _instance = backend; }

std::string CommonFunction::getPackageName() { return ""; }
std::string CommonFunction::getPackageVersion() { return ""; }
std::string CommonFunction::getOSVersion() { return ""; }
std::string CommonFunction::getModelName() { return ""; }
// Zero is a fixed answer here and not a clock, so differences between two calls are zero as well.
int32_t CommonFunction::getCurrentTime() { return 0; }
bool CommonFunction::isAppInstalled(const std::string&) { return false; }
bool CommonFunction::isTablet() { return false; }

void CommonFunction::scheduleNotification(const std::string&, const std::string&, int, int, bool, int) {}
// Stays false even after scheduleNotification, because the request was dropped and nothing
// remembers the key.
bool CommonFunction::isNotificationScheduled(const std::string&) { return false; }
std::string CommonFunction::getScheduledNotifications() { return ""; }
void CommonFunction::cancelNotification(const std::string&) {}
void CommonFunction::cancelAllNotifications() {}

void CommonFunction::initGameShare() {}
void CommonFunction::setGameShareInfo(const char*, const char*, const char*, const char*) {}
void CommonFunction::showGameShare() {}
void CommonFunction::showGameShareMail() {}
void CommonFunction::showGameShareTwitter() {}
void CommonFunction::showGameShareFacebook() {}
void CommonFunction::showGameShareLine() {}
// A share requested here never counts as done, so whatever depends on it does not happen on this
// platform.
bool CommonFunction::isGameShared() { return false; }
void CommonFunction::resetGameShared() {}

void CommonFunction::initGameCenter() {}
void CommonFunction::signInGooglePlayServices() {}
void CommonFunction::signOutGooglePlayServices() {}
bool CommonFunction::isSignedInGooglePlayServices() { return false; }
void CommonFunction::showLeaderboard(const char*) {}
void CommonFunction::sendLeaderboard(const char*, int) {}
void CommonFunction::showAchievements() {}
void CommonFunction::sendAchievement(const char*, float) {}

void CommonFunction::initAmazon(const char*, bool) {}
void CommonFunction::showAmazon() {}
void CommonFunction::hideAmazon() {}
void CommonFunction::showAmazonDialog() {}

void CommonFunction::showDialogAds(const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string&) {}

void CommonFunction::initAdstir(const char*, int, float, float, float, float, float, float) {}
void CommonFunction::showAdstir(int) {}
void CommonFunction::hideAdstir(int) {}
void CommonFunction::initAID(const char*) {}
void CommonFunction::startAIDLoading() {}
void CommonFunction::stopAIDLoading() {}
void CommonFunction::showAIDDialog() {}
void CommonFunction::initNendInterstitial(const char*, const char*) {}
void CommonFunction::showNendInterstitial() {}
void CommonFunction::initImobile(const char*, const char*, const char*) {}
void CommonFunction::showImobileInterstitial() {}
// Since no ad is ever shown, a caller that waits for the ad to go away is not held up.
bool CommonFunction::isImobileInterstitialShowing() { return false; }
void CommonFunction::showPlayhavenInterstitial(const char*, const char*, const char*) {}
void CommonFunction::initAppFlood(const char*, const char*) {}
void CommonFunction::showAppFloodFullScreen() {}

// Only stores the pointers; nothing in this class calls them. A video requested from the
// do-nothing platform therefore raises no start, reward or close event, and game flow must not
// depend on one arriving.
void CommonFunction::setAdsVideoCallback(VideoCallback started, VideoCallback reward, VideoCallback closed) {
    videoStartedCallback = started;
    videoRewardCallback = reward;
    videoClosedCallback = closed;
}
void CommonFunction::initAdfurikunVideo(const char*) {}
void CommonFunction::showAdfurikunVideo() {}
void CommonFunction::initSmaadVideo(const char*, const char*) {}
void CommonFunction::showSmaadVideo() {}
void CommonFunction::initGoodAd() {}
void CommonFunction::showGoodAd() {}
bool CommonFunction::isGoodAdShowing() { return false; }
