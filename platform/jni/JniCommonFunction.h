#pragma once
// The platform bridge of a phone build: each operation calls one static method of the
// platform's Java class through JNI, and the class's three native methods report the reward
// video's events back. The method names and descriptors are a wire contract with that class.
//
// A method the class lacks makes its operation answer "", false or 0 and do nothing else; the
// lookup is tried again on the next call. Nothing is logged. Calls run on the caller's thread;
// Java exceptions raised by the platform are left to the platform.
#include <string>

#include "GameEngine/CommonFunction.h"

class JniCommonFunction : public CommonFunction {
public:
    static constexpr const char* PLATFORM_CLASS = "com/tarvolin/gameengine/CommonFunction";

    // Another class path only for a test's stand-in of the platform.
    explicit JniCommonFunction(std::string platformClass = PLATFORM_CLASS);

    std::string getPackageName() override;
    std::string getPackageVersion() override;
    std::string getOSVersion() override;
    std::string getModelName() override;
    int32_t getCurrentTime() override;
    bool isAppInstalled(const std::string& scheme) override;
    bool isTablet() override;

    void scheduleNotification(const std::string& message, const std::string& key, int delay, int extra,
                              bool repeat, int interval) override;
    bool isNotificationScheduled(const std::string& key) override;
    std::string getScheduledNotifications() override;
    void cancelNotification(const std::string& key) override;
    void cancelAllNotifications() override;

    void initGameShare() override;
    void setGameShareInfo(const char* title, const char* description, const char* link,
                          const char* image) override;
    void showGameShare() override;
    void showGameShareMail() override;
    void showGameShareTwitter() override;
    void showGameShareFacebook() override;
    void showGameShareLine() override;
    bool isGameShared() override;
    void resetGameShared() override;

    void initGameCenter() override;
    void signInGooglePlayServices() override;
    void signOutGooglePlayServices() override;
    bool isSignedInGooglePlayServices() override;
    void showLeaderboard(const char* leaderboard) override;
    void sendLeaderboard(const char* leaderboard, int score) override;
    void showAchievements() override;
    void sendAchievement(const char* achievement, float value) override;

    void initAmazon(const char* key, bool flag) override;
    void showAmazon() override;
    void hideAmazon() override;
    void showAmazonDialog() override;

    void showDialogAds(const std::string& title, const std::string& message, const std::string& cancelLabel,
                       const std::string& installLabel, const std::string& link) override;

    void initAdstir(const char* media, int spot, float x, float y, float width, float height,
                    float screenWidth, float screenHeight) override;
    void showAdstir(int spot) override;
    void hideAdstir(int spot) override;
    void initAID(const char* media) override;
    void startAIDLoading() override;
    void stopAIDLoading() override;
    void showAIDDialog() override;
    void initNendInterstitial(const char* apiKey, const char* spot) override;
    void showNendInterstitial() override;
    void showPlayhavenInterstitial(const char* token, const char* secret, const char* placement) override;
    void initAppFlood(const char* appKey, const char* secretKey) override;
    void showAppFloodFullScreen() override;

    // Stores the call-backs, then registers the class's three natives in one call.
    void setAdsVideoCallback(VideoCallback started, VideoCallback reward, VideoCallback closed) override;
    void initAdfurikunVideo(const char* app) override;
    void showAdfurikunVideo() override;
    void initSmaadVideo(const char* app, const char* zone) override;
    void showSmaadVideo() override;
    void initGoodAd() override;
    void showGoodAd() override;
    bool isGoodAdShowing() override;

private:
    template <typename Result, typename... Arguments>
    Result call(const char* method, const char* signature, const Arguments&... arguments);

    std::string platformClass_;
};
