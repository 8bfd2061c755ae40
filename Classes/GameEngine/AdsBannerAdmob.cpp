/*
 * Forwards show and hide to the AdMob plug-in and reacts to its reports. An arrived ad and a
 * failed one act on the banner; the four reports about screens and leaving the application are
 * only logged.
 */
#include "GameEngine/AdsBannerAdmob.h"

#include "engine/base/log.h"

namespace {

// Looked up on each use, so a backend installed after the banner was made is still the one that
// gets the calls.
AdmobBannerPlugin& plugin() { return *AdmobBannerPlugin::getInstance(); }

}  // namespace

AdsBannerAdmob::AdsBannerAdmob(const std::string& name) { frame = name; }

void AdsBannerAdmob::show(bool record) {
    AdsBanner::show(record);
    // Set before the ad is requested, so a report made during cacheAd already reaches this banner.
    plugin().setListener(this);
    plugin().cacheAd(frame);
    plugin().showAd(frame);
}

void AdsBannerAdmob::hide(bool record) {
    AdsBanner::hide(record);
    plugin().hideAd(frame);
}

void AdsBannerAdmob::adViewDidReceiveAd(const std::string& name) {
    engine::log("AdsBannerAdmob::adViewDidReceiveAd %s", name.c_str());
    // An ad may arrive after the banner was hidden; the record keeps it off the screen then.
    if (isVisible()) plugin().showAd(name);
}

void AdsBannerAdmob::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
    engine::log("AdsBannerAdmob::adViewDidFailToReceiveAdWithError %s %s", name.c_str(), message.c_str());
    if (isVisible()) setVisible(false);
}

void AdsBannerAdmob::adViewWillPresentScreen(const std::string& name) {
    engine::log("AdsBannerAdmob::adViewWillPresentScreen %s", name.c_str());
}

void AdsBannerAdmob::adViewDidDismissScreen(const std::string& name) {
    engine::log("AdsBannerAdmob::adViewDidDismissScreen %s", name.c_str());
}

void AdsBannerAdmob::adViewWillDismissScreen(const std::string& name) {
    engine::log("AdsBannerAdmob::adViewWillDismissScreen %s", name.c_str());
}

void AdsBannerAdmob::adViewWillLeaveApplication(const std::string& name) {
    engine::log("AdsBannerAdmob::adViewWillLeaveApplication %s", name.c_str());
}
