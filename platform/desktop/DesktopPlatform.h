#pragma once
// The platform bridge on a desktop: device facts from the settings and the machine, links
// opened in the browser, local notifications in a schedule file, shares opened as web share
// links, a local leaderboard shown over the game, and the phone's native dialogs drawn as
// in-game cards. Operations a desktop has nothing for keep the bridge's defaults.
#include "GameEngine/CommonFunction.h"
#include "desktop/DesktopAds.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/DesktopSettings.h"
#include "desktop/DesktopDevice.h"
#include "desktop/LocalLeaderboard.h"
#include "desktop/NotificationSchedule.h"
#include "desktop/ShareLink.h"

class DesktopPlatform : public CommonFunction {
public:
    explicit DesktopPlatform(DesktopSettings settings = {});
    // Withdraws what install() put in place.
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Makes this the game's platform, with its plug-ins, and the engine's device services
    // (links, the data directory). It must outlive the run.
    void install();
    // The settings can only be read once the data directory is known, which the device
    // services decide: the program installs first and configures after.
    void configure(DesktopSettings settings);

    std::string getPackageName() override;
    std::string getPackageVersion() override;
    // The kernel's name and release, as uname reports them.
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

    void setGameShareInfo(const char* title, const char* description, const char* link,
                          const char* image) override;
    // Opens the web share link; a captured picture cannot travel with it, so the player is
    // told where it was saved.
    void showGameShareTwitter() override;
    void showGameShareMail() override;
    bool isGameShared() override;
    void resetGameShared() override;

    // An overlay listing the best totals, the current one marked.
    void showLeaderboard(const char* leaderboard) override;
    void sendLeaderboard(const char* leaderboard, int score) override;

    void showDialogAds(const std::string& title, const std::string& message, const std::string& cancelLabel,
                       const std::string& installLabel, const std::string& link) override;

    // The ad networks, drawn by DesktopAds.
    void initAdstir(const char* media, int spot, float x, float y, float width, float height, float screenWidth,
                    float screenHeight) override;
    void showAdstir(int spot) override;
    void hideAdstir(int spot) override;
    void showNendInterstitial() override;
    void showPlayhavenInterstitial(const char* token, const char* secret, const char* placement) override;
    void showAdfurikunVideo() override;
    void showGoodAd() override;
    bool isGoodAdShowing() override;
    const DesktopAds& ads() const { return ads_; }

private:
    void tellWherePictureIs();

    DesktopSettings settings_;
    DesktopDevice device_;
    NotificationSchedule notifications_;
    LocalLeaderboard leaderboard_;
    DesktopStore store_;
    DesktopReview review_;
    DesktopFacebook facebook_;
    DesktopAds ads_{*this};
    ShareInfo share_;
    bool shared_ = false;
    bool installed_ = false;
};
