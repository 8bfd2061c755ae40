#include "desktop/DesktopAds.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "GameEngine/CommonFunction.h"
#include "desktop/AdCard.h"
#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// Above the result panels, below the game's dialogs (10000 and up: the reward video's and the
// rate dialog): a dialog opened while a banner is up stays whole and pressable.
constexpr int STRIP_Z = 9000;
constexpr int CREATIVE_TAG = 1;
// The margin a stage leaves above its caption (the caption's top is 20 below the screen's): the
// band covers none of the stage's caption and number, and its mark is set to fit it.
constexpr float PLAY_STRIP_HEIGHT = 20;
constexpr int PLAY_MARK_SIZE = 13;
constexpr int MARK_SIZE = 20;
constexpr engine::Size SMALL_BANNER{320, 50};
constexpr engine::Size RECTANGLE{300, 250};

engine::Size visibleTopRight() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    return {origin.x + visible.width, origin.y + visible.height};
}

// What a game scene draws lies in its layer (the scene's child layer of the lowest z-order;
// the full-window cards are layers above it). A strip in there takes its place among the
// game's own z-orders, below the dialogs; a scene without a layer takes the strip itself.
engine::Node* stripParent(engine::Scene& scene) {
    engine::Node* lowest = nullptr;
    for (engine::Node* child : scene.getChildren())
        if (dynamic_cast<engine::Layer*>(child) && (!lowest || child->getLocalZOrder() < lowest->getLocalZOrder()))
            lowest = child;
    return lowest ? lowest : &scene;
}

}  // namespace

DesktopAds::DesktopAds(CommonFunction& platform) : platform_(platform) {}

void DesktopAds::configure(DesktopAdsSettings settings) { settings_ = std::move(settings); }

void DesktopAds::initAdstir(int spot, float x, float y, float width, float height) {
    adstirPlaces_[spot] = {{x, y}, {width, height}};
}

void DesktopAds::showAdstir(int spot) {
    const auto place = adstirPlaces_.find(spot);
    if (place == adstirPlaces_.end()) {
        engine::log("DesktopAds: Adstir spot %d was never prepared", spot);
        return;
    }
    const engine::Size screen = visibleTopRight();
    showStrip(std::to_string(spot), {{place->second.centre.x, screen.height - place->second.centre.y},
                                     place->second.size});
}

void DesktopAds::hideAdstir(int spot) { hideStrip(std::to_string(spot)); }

void DesktopAds::showAd(const std::string& name) {
    const engine::Size screen = visibleTopRight();
    if (name == "IABRect") {
        showStrip(name, {{screen.width / 2, screen.height / 2}, RECTANGLE});
    } else {
        showStrip(name, {{screen.width / 2, SMALL_BANNER.height / 2}, SMALL_BANNER});
    }
}

void DesktopAds::hideAd(const std::string& name) { hideStrip(name); }

// A scene that simulates is a stage in play: its banners keep to a thin band along the top
// edge, above where the wig falls and the ojisan walks, instead of the places a phone gives
// them.
void DesktopAds::showStrip(const std::string& name, const Place& asked) {
    if (!settings_.enabled) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Scenes ask for their banners as their entrance ends, while the fade still runs.
    if (auto* fade = dynamic_cast<engine::FadeTransition*>(scene)) scene = fade->getInScene();
    if (scene == nullptr) return;
    hideStrip(name);
    engine::LayerColor* strip = engine::LayerColor::create({250, 200, 40, 230});
    if (!settings_.bannerCreative.empty()) {
        if (engine::Sprite* creative = engine::Sprite::create(settings_.bannerCreative))
            strip->addChild(creative, 0, CREATIVE_TAG);
    }
    const bool inPlay = scene->getPhysicsWorld() != nullptr;
    if (engine::Label* mark =
            engine::Label::createWithTTF("広告 AD " + name, settings_.fontFile, inPlay ? PLAY_MARK_SIZE : MARK_SIZE)) {
        mark->setTextColor({40, 30, 0, 255});
        mark->setAnchorPoint({0, 1});
        strip->addChild(mark, 1);
    }
    stripParent(*scene)->addChild(strip, STRIP_Z);
    strips_[name] = {strip, inPlay};
    if (inPlay) {
        layOutPlayBand();
    } else {
        placeStrip(*strip, asked);
    }
}

void DesktopAds::hideStrip(const std::string& name) {
    const auto strip = strips_.find(name);
    if (strip == strips_.end()) return;
    strip->second.node->removeFromParent();
    const bool inPlay = strip->second.inPlayBand;
    strips_.erase(strip);
    if (inPlay) layOutPlayBand();
}

// The banners of a play share the band side by side, in the order of their names, so each
// one's mark stays readable.
void DesktopAds::layOutPlayBand() {
    std::vector<engine::Node*> band;
    for (const auto& [name, strip] : strips_)
        if (strip.inPlayBand && strip.node->getParent()) band.push_back(strip.node.get());
    const engine::Size screen = visibleTopRight();
    const float width = screen.width / static_cast<float>(band.size());
    for (size_t i = 0; i < band.size(); ++i)
        placeStrip(*band[i], {{width * (static_cast<float>(i) + 0.5f), screen.height - PLAY_STRIP_HEIGHT / 2},
                              {width, PLAY_STRIP_HEIGHT}});
}

void DesktopAds::placeStrip(engine::Node& strip, const Place& place) {
    strip.setContentSize(place.size);
    strip.setPosition({place.centre.x - place.size.width / 2, place.centre.y - place.size.height / 2});
    for (engine::Node* child : strip.getChildren()) {
        if (child->getTag() == CREATIVE_TAG) {
            const engine::Size size = child->getContentSize();
            child->setScale(std::min(place.size.width / size.width, place.size.height / size.height));
            child->setPosition({place.size.width / 2, place.size.height / 2});
        } else {
            child->setPosition({6, place.size.height - 4});
        }
    }
}

const engine::Node* DesktopAds::bannerStrip(const std::string& name) const {
    const auto strip = strips_.find(name);
    return strip == strips_.end() || !strip->second.node->getParent() ? nullptr : strip->second.node.get();
}

void DesktopAds::showInterstitial(const std::string& network) {
    if (!settings_.enabled || interstitialShowing_) return;
    interstitialShowing_ = AdCard::show(AdCard::Kind::INTERSTITIAL, network, settings_.interstitialSeconds,
                                        settings_.fontFile, [this](bool) { interstitialShowing_ = false; }) != nullptr;
}

void DesktopAds::showVideo(const std::string& network) {
    if (!settings_.enabled || videoShowing_) return;
    AdCard* card = AdCard::show(AdCard::Kind::VIDEO, network, settings_.videoSeconds, settings_.fontFile,
                                [this](bool watched) {
                                    videoShowing_ = false;
                                    if (watched) raiseFromPlatformThread(platform_.videoRewardCallback);
                                    raiseFromPlatformThread(platform_.videoClosedCallback);
                                });
    if (card == nullptr) return;
    videoShowing_ = true;
    raiseFromPlatformThread(platform_.videoStartedCallback);
}

void DesktopAds::raiseFromPlatformThread(void (*event)()) {
    if (event == nullptr) return;
    // A browser build has no other thread to raise it from.
    if constexpr (engine::kThreadsAvailable) std::thread(event).join();
    else event();
}
