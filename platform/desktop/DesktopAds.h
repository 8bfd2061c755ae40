#pragma once
// The ad networks on a desktop. Banners are strips marked as ads at the places the game asks
// for (a placeholder when no creative is configured); interstitials and the reward video are
// full-window cards (AdCard). The video's started, reward and closed events are raised from a
// thread of their own, as a phone's video network raises them. With ads off nothing is shown
// and nothing is raised: a network that serves nothing.
#include <map>
#include <string>

#include "GameEngine/AdmobBannerPlugin.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace engine {
class Node;
}  // namespace engine

class CommonFunction;

struct DesktopAdsSettings {
    bool enabled = true;
    // How long an interstitial waits before it can be closed, and how long the video plays.
    float interstitialSeconds = 3;
    float videoSeconds = 5;
    // A picture to show in every banner; empty: a marked placeholder.
    std::string bannerCreative{};
    std::string fontFile{};
};

class DesktopAds : public AdmobBannerPlugin {
public:
    // Design-resolution units: the centre of the strip and its size.
    struct Place {
        engine::Vec2 centre;
        engine::Size size;
    };

    explicit DesktopAds(CommonFunction& platform);
    void configure(DesktopAdsSettings settings);

    // Adstir spots come with their place; y counts down from the top edge, as on a phone.
    void initAdstir(int spot, float x, float y, float width, float height);
    void showAdstir(int spot);
    void hideAdstir(int spot);

    // AdMob banners by the plug-in's names: the rectangle in the middle, the others at the
    // bottom edge.
    void showAd(const std::string& name) override;
    void hideAd(const std::string& name) override;

    void showInterstitial(const std::string& network);
    bool isInterstitialShowing() const { return interstitialShowing_; }
    void showVideo(const std::string& network);

    // What is on screen now, for the tests and the screenshots.
    const engine::Node* bannerStrip(const std::string& name) const;

private:
    struct Strip {
        engine::RefPtr<engine::Node> node;
        bool inPlayBand = false;
    };

    void showStrip(const std::string& name, const Place& place);
    void hideStrip(const std::string& name);
    void layOutPlayBand();
    static void placeStrip(engine::Node& strip, const Place& place);
    void raiseFromPlatformThread(void (*event)());

    CommonFunction& platform_;
    DesktopAdsSettings settings_;
    std::map<int, Place> adstirPlaces_;
    std::map<std::string, Strip> strips_;
    bool interstitialShowing_ = false;
    bool videoShowing_ = false;
};
