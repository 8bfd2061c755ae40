#pragma once
// The AdMob banner plug-in: ads known by the names of its configuration, cached and shown on
// request, with one listener told when an ad arrived or failed. The plain plug-in has no network
// behind it, so it serves nothing and reports nothing; a backend that can show banners installs
// its own.
#include <string>

class AdmobBannerListener {
public:
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;

protected:
    ~AdmobBannerListener() = default;
};

class AdmobBannerPlugin {
public:
    static AdmobBannerPlugin* getInstance();
    // Not owned; null puts the plain plug-in back.
    static void setInstance(AdmobBannerPlugin* plugin);
    virtual ~AdmobBannerPlugin() = default;

    virtual void init() {}
    virtual void cacheAd(const std::string&) {}
    virtual void showAd(const std::string&) {}
    virtual void hideAd(const std::string&) {}

    // Not owned: the banner shown last.
    void setListener(AdmobBannerListener* value) { listener = value; }
    AdmobBannerListener* getListener() const { return listener; }

private:
    AdmobBannerListener* listener = nullptr;
};
