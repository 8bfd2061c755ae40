#pragma once
// A banner of the AdMob banner plug-in, named by the plug-in's ad name. It listens to the
// plug-in while it is the banner shown last; an ad that fails to arrive takes its visible mark,
// so that the next showBanner asks for it again.
#include "GameEngine/AdmobBannerPlugin.h"
#include "GameEngine/AdsBanner.h"

class AdsBannerAdmob : public AdsBanner, public AdmobBannerListener {
public:
    explicit AdsBannerAdmob(const std::string& name);

    void show(bool record) override;
    void hide(bool record) override;

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
};
