// The ads the desktop draws: banner strips where the game asks for them, interstitial cards
// that can be closed after their countdown, and the reward video whose events come from a
// thread of the platform.
#include "desktop/DesktopAds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "GameEngine/CommonFunction.h"
#include "desktop/AdCard.h"
#include "engine/app/headless_harness.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/ui/button.h"

namespace {

// The three video events as they arrive, each marked with whether it came on the main thread.
std::vector<std::string> events;
std::thread::id mainThread;
void record(const char* name) {
    events.push_back(std::string(name) + (std::this_thread::get_id() == mainThread ? " main" : " platform"));
}

class DesktopAdsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::FileUtils::getInstance()->setResourceRoot(WIG_SOURCE_DIR "/Resources");
        harness.runScene(engine::Scene::create());
        events.clear();
        mainThread = std::this_thread::get_id();
        platform.setAdsVideoCallback([] { record("started"); }, [] { record("reward"); },
                                     [] { record("closed"); });
        ads.configure({.interstitialSeconds = 2, .videoSeconds = 3, .fontFile = "fonts/missing.ttf"});
    }
    void TearDown() override { engine::setLogToStderr(true); }

    AdCard* card() const {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<AdCard*>(child)) return found;
        return nullptr;
    }
    void seconds(float s) { harness.step(static_cast<int>(s * 60)); }

    engine::HeadlessHarness harness{{.render = false}};
    CommonFunction platform;
    DesktopAds ads{platform};
};

TEST_F(DesktopAdsTest, BannersAreStripsAtTheirPlacesAndGoWhenHidden) {
    ads.initAdstir(1, 320, 50, 320, 50);
    ads.showAdstir(1);
    const engine::Node* strip = ads.bannerStrip("1");
    ASSERT_NE(strip, nullptr);
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_EQ(strip->getContentSize(), engine::Size(320, 50));
    EXPECT_EQ(strip->getPosition(), engine::Vec2(160, top - 75)) << "y counts down from the top edge";
    ads.showAd("IABRect");
    EXPECT_EQ(ads.bannerStrip("IABRect")->getContentSize(), engine::Size(300, 250));
    ads.hideAdstir(1);
    EXPECT_EQ(ads.bannerStrip("1"), nullptr);
    ads.showAdstir(7);  // never prepared
    EXPECT_EQ(ads.bannerStrip("7"), nullptr);
}

TEST_F(DesktopAdsTest, DuringAPlayTheBannersShareTheTopBandAndEveryDialogIsDrawnAboveThem) {
    engine::Scene* stage = engine::Scene::createWithPhysics();
    engine::Layer* layer = engine::Layer::create();
    stage->addChild(layer);
    harness.runScene(stage);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    ads.showAd("IABRect");
    ads.showAd("Banner-Tablet");
    const engine::Node* small = ads.bannerStrip("Banner-Tablet");
    const engine::Node* rectangle = ads.bannerStrip("IABRect");
    ASSERT_TRUE(small && rectangle);
    // Above the stage's caption, whose top is 20 below the screen's, and its mark inside it.
    EXPECT_EQ(small->getContentSize(), engine::Size(screen.width / 2, 20));
    EXPECT_EQ(small->getPosition(), engine::Vec2(0, screen.height - 20));
    EXPECT_EQ(rectangle->getPosition(), engine::Vec2(screen.width / 2, screen.height - 20));
    for (const engine::Node* mark : small->getChildren())
        EXPECT_LE(mark->getContentSize().height, 20) << "the mark fits the band";
    // Among what the game draws, below its dialogs (10000 and up: the reward video's dialog
    // over a success panel).
    EXPECT_EQ(rectangle->getParent(), layer);
    EXPECT_LT(rectangle->getLocalZOrder(), 10000);
    EXPECT_GT(rectangle->getLocalZOrder(), 4000) << "above the result panels";

    ads.hideAd("Banner-Tablet");
    EXPECT_EQ(rectangle->getContentSize(), engine::Size(screen.width, 20));
    EXPECT_EQ(rectangle->getPosition(), engine::Vec2(0, screen.height - 20));
}

TEST_F(DesktopAdsTest, AnInterstitialShowsUntilClosedAfterItsCountdown) {
    ads.showInterstitial("GoodAd");
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(ads.isInterstitialShowing());
    EXPECT_FALSE(card()->getButton()->isTouchEnabled());
    seconds(2.1f);
    ASSERT_TRUE(card()->getButton()->isTouchEnabled());
    harness.tap(card()->getButton()->convertToWorldSpace({100, 35}));
    harness.step();
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(ads.isInterstitialShowing());
}

TEST_F(DesktopAdsTest, AVideoRewardsOnlyWhenWatchedToItsEndAndRaisesItsEventsOffTheMainThread) {
    ads.showVideo("Adfurikun");
    seconds(3.1f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"started platform", "reward platform", "closed platform"}));

    events.clear();
    ads.showVideo("Adfurikun");
    seconds(1);
    harness.tap(card()->getButton()->convertToWorldSpace({100, 35}));
    harness.step();
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"started platform", "closed platform"})) << "skipped: no reward";
}

TEST_F(DesktopAdsTest, WithAdsOffNothingIsShownAndNothingRaised) {
    ads.configure({.enabled = false});
    ads.initAdstir(1, 320, 50, 320, 50);
    ads.showAdstir(1);
    ads.showAd("IABRect");
    ads.showInterstitial("nend");
    ads.showVideo("Adfurikun");
    EXPECT_EQ(ads.bannerStrip("1"), nullptr);
    EXPECT_EQ(ads.bannerStrip("IABRect"), nullptr);
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(ads.isInterstitialShowing());
    EXPECT_TRUE(events.empty());
}

}  // namespace
