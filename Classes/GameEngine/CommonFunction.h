#pragma once
// The one door to what only the platform can do: device facts, local notifications, shares,
// the game service's leaderboard, the ad networks and native dialogs. The game calls these
// operations and never knows which platform answers; app/ installs the backend once before the
// game starts (the desktop one, or the phone's wire form in platform/jni/).
//
// The operations are virtual in this exact order: a phone build's backend is laid out against
// it. This class itself is the platform that can do nothing: every query answers "", false or
// 0 and every request is dropped, which is also what a backend answers for a feature it lacks.
#include <cstdint>
#include <string>

class CommonFunction {
public:
    using VideoCallback = void (*)();

    // The installed backend; without one, this class itself, made on first use.
    static CommonFunction* getInstance();
    // Not owned; it must outlive every call. Null goes back to the do-nothing platform.
    static void setInstance(CommonFunction* backend);

    CommonFunction() = default;
    // Never destroyed through this type: the singleton lives for the whole run.
    ~CommonFunction() {}

    virtual std::string getPackageName();
    virtual std::string getPackageVersion();
    virtual std::string getOSVersion();
    virtual std::string getModelName();
    // Seconds since the epoch, the low 32 bits.
    virtual int32_t getCurrentTime();
    virtual bool isAppInstalled(const std::string& scheme);
    virtual bool isTablet();

    // delay and interval in minutes.
    virtual void scheduleNotification(const std::string& message, const std::string& key, int delay,
                                      int extra, bool repeat, int interval);
    virtual bool isNotificationScheduled(const std::string& key);
    virtual std::string getScheduledNotifications();
    virtual void cancelNotification(const std::string& key);
    virtual void cancelAllNotifications();

    virtual void initGameShare();
    virtual void setGameShareInfo(const char* title, const char* description, const char* link,
                                  const char* image);
    virtual void showGameShare();
    virtual void showGameShareMail();
    virtual void showGameShareTwitter();
    virtual void showGameShareFacebook();
    virtual void showGameShareLine();
    virtual bool isGameShared();
    virtual void resetGameShared();

    virtual void initGameCenter();
    virtual void signInGooglePlayServices();
    virtual void signOutGooglePlayServices();
    virtual bool isSignedInGooglePlayServices();
    virtual void showLeaderboard(const char* leaderboard);
    virtual void sendLeaderboard(const char* leaderboard, int score);
    virtual void showAchievements();
    virtual void sendAchievement(const char* achievement, float value);

    virtual void initAmazon(const char* key, bool flag);
    virtual void showAmazon();
    virtual void hideAmazon();
    virtual void showAmazonDialog();

    // A two-button dialog: cancel closes it, install opens the link.
    virtual void showDialogAds(const std::string& title, const std::string& message,
                               const std::string& cancelLabel, const std::string& installLabel,
                               const std::string& link);

    virtual void initAdstir(const char* media, int spot, float x, float y, float width, float height,
                            float screenWidth, float screenHeight);
    virtual void showAdstir(int spot);
    virtual void hideAdstir(int spot);
    virtual void initAID(const char* media);
    virtual void startAIDLoading();
    virtual void stopAIDLoading();
    virtual void showAIDDialog();
    virtual void initNendInterstitial(const char* apiKey, const char* spot);
    virtual void showNendInterstitial();
    virtual void initImobile(const char* publisher, const char* media, const char* spot);
    virtual void showImobileInterstitial();
    virtual bool isImobileInterstitialShowing();
    virtual void showPlayhavenInterstitial(const char* token, const char* secret, const char* placement);
    virtual void initAppFlood(const char* appKey, const char* secretKey);
    virtual void showAppFloodFullScreen();

    // Stores the three reward-video call-backs; a backend that can raise the events also
    // hooks them up to its platform.
    virtual void setAdsVideoCallback(VideoCallback started, VideoCallback reward, VideoCallback closed);
    virtual void initAdfurikunVideo(const char* app);
    virtual void showAdfurikunVideo();
    virtual void initSmaadVideo(const char* app, const char* zone);
    virtual void showSmaadVideo();
    virtual void initGoodAd();
    virtual void showGoodAd();
    virtual bool isGoodAdShowing();

    VideoCallback videoStartedCallback = nullptr;
    VideoCallback videoRewardCallback = nullptr;
    VideoCallback videoClosedCallback = nullptr;

private:
    static CommonFunction* _instance;
};
