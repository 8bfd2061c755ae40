/*
 * Tests how the ads manager keeps its list of banners in step with the screen and with a
 * full-screen interstitial. Calls on the manager end in a platform or plug-in double that notes
 * them as strings, and the tests compare those strings with the banners' own visibility and with
 * shownBanners, the names to bring back. An interstitial ends in two steps: the platform flag
 * drops, then the manager's update sees it. The last group runs the game's own ad configuration
 * for several languages and devices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/AdmobBannerPlugin.h"
#include "GameEngine/AdsBannerAdmob.h"
#include "GameEngine/AdsBannerAdstir.h"
#include "GameEngine/AdsManager.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_platform.h"

namespace {

// Keeps what the game asked of the Adstir spots and the GoodAd interstitial, which stays up
// until the test closes it.
class AdsPlatform : public TestPlatform {
public:
    void showAdstir(int spot) override { calls.push_back("show " + std::to_string(spot)); }
    void hideAdstir(int spot) override { calls.push_back("hide " + std::to_string(spot)); }
    void showGoodAd() override {
        calls.push_back("GoodAd");
        goodAdShowing = true;
    }
    bool isGoodAdShowing() override { return goodAdShowing; }

    std::vector<std::string> calls;
    bool goodAdShowing = false;
};

class BannerListTest : public GameFixture {
protected:
    // Leaves two hidden banners, "1" and "2", and a disarmed GoodAd. The calls made while setting
    // up are cleared, so a test sees only its own.
    void SetUp() override {
        GameFixture::SetUp();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        harness.runScene(scene);
        ads = AdsManager::getInstance();
        ads->createBannerAdstir("media", "1", 320, 50, 320, 50, 640, 960);
        ads->createBannerAdstir("media", "2", 320, 80, 300, 250, 640, 960);
        ads->initGoodAd();
        ads->showGoodAdNextTime(false);
        platform.calls.clear();
    }
    void TearDown() override {
        // Without this the singleton would carry its banners and recorded names into the next
        // test.
        delete AdsManager::getInstance();
        GameFixture::TearDown();
    }

    // The marks are in the order in which the banners were created, so index 0 is "1" and index 1
    // is "2".
    std::vector<bool> visibility() const {
        std::vector<bool> marks;
        for (const auto& banner : ads->banners) marks.push_back(banner->isVisible());
        return marks;
    }
    // The interstitial closes on the platform; the manager notices it in its next frame.
    void closeGoodAd() {
        // The flag has to drop before update runs, or the manager would still find the
        // interstitial up and keep its layer.
        platform.goodAdShowing = false;
        ads->update(1.0f / 60, layer);
    }

    AdsPlatform platform;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    AdsManager* ads = nullptr;
};

// "2" was shown first, yet the names end as {"1", "2"}: showing all rebuilds the record in list
// order, without a duplicate. Only "1" reaches the platform, as "2" is already visible.
TEST_F(BannerListTest, ShowingEveryBannerRecordsBothNamesAndShowsOnlyTheHiddenOne) {
    ads->showBanner("2");
    platform.calls.clear();
    ads->showBanner();
    EXPECT_EQ(ads->shownBanners, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"show 1"}));
    EXPECT_EQ(visibility(), (std::vector<bool>{true, true}));
}

// Asking for an unknown name still replaces the record, which becomes empty, while both banners
// stay on screen. The second hide of "2" sends nothing because it is already hidden.
TEST_F(BannerListTest, UnknownNamesAndHiddenBannersChangeNothingOnScreen) {
    ads->showBanner();
    ads->showBanner("x");
    EXPECT_TRUE(ads->shownBanners.empty());
    ads->hideBanner("x");
    ads->hideBanner("2");
    ads->hideBanner("2");
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"show 1", "show 2", "hide 2"}));
    EXPECT_EQ(visibility(), (std::vector<bool>{true, false}));
}

// The search ends at index 1, which is hidden already, so the visible namesake at index 2 is never
// reached and no call goes out.
TEST_F(BannerListTest, HideNameStopsAtTheFirstBannerOfThatName) {
    ads->createBannerAdstir("media", "2", 0, 0, 10, 10, 640, 960);
    ads->banners[2]->setVisible(true);
    ads->hideBanner("2");
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_TRUE(ads->banners[2]->isVisible());
}

// SetUp disarmed the GoodAd, so the first request only sets goodAdShowNextTime. The second one
// shows it, and the flag stays set for later requests.
TEST_F(BannerListTest, TheFirstGoodAdAfterDisarmingOnlyArmsTheNext) {
    ads->showGoodAd(layer);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_FALSE(ads->goodAdLayer->isVisible());
    ads->showGoodAd(layer);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"GoodAd"}));
    EXPECT_TRUE(ads->goodAdLayer->isVisible());
    EXPECT_EQ(ads->goodAdLayer->getParent(), layer);
    EXPECT_TRUE(ads->goodAdShowNextTime);
}

// The interstitial hides the banners without touching shownBanners, and that record is what brings
// them back in list order.
TEST_F(BannerListTest, AGoodAdCycleHidesTheShownBannersAndBringsThemBack) {
    ads->showBanner();
    ads->showGoodAdNextTime(true);
    ads->showGoodAd(layer);
    EXPECT_EQ(visibility(), (std::vector<bool>{false, false}));
    // A frame that passes while the platform still reports the interstitial must not take the
    // blocking layer away.
    ads->update(1.0f / 60, layer);
    EXPECT_TRUE(ads->goodAdLayer->isVisible()) << "the interstitial is still up";
    platform.calls.clear();
    closeGoodAd();
    EXPECT_FALSE(ads->goodAdLayer->isVisible());
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"show 1", "show 2"}));
    EXPECT_EQ(ads->shownBanners, (std::vector<std::string>{"1", "2"}));
}

// While the blocking layer is visible, a request only records the name. Banner "1" was never asked
// for, so only "2" appears at the end.
TEST_F(BannerListTest, ABannerAskedForUnderTheBlockerAppearsWhenTheInterstitialEnds) {
    ads->showGoodAdNextTime(true);
    ads->showGoodAd(layer);
    platform.calls.clear();
    ads->showBanner("2");
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(ads->shownBanners, (std::vector<std::string>{"2"}));
    closeGoodAd();
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"show 2"}));
}

// Keeps what the banners asked of the plug-in.
class RecordingPlugin : public AdmobBannerPlugin {
public:
    // Registers itself for as long as it lives. It is a local of the test, so it is withdrawn
    // before TearDown deletes the manager and the banners left in it.
    RecordingPlugin() { AdmobBannerPlugin::setInstance(this); }
    ~RecordingPlugin() override { AdmobBannerPlugin::setInstance(nullptr); }
    void showAd(const std::string& name) override { calls.push_back("show " + name); }
    void hideAd(const std::string& name) override { calls.push_back("hide " + name); }
    std::vector<std::string> calls;
};

TEST_F(BannerListTest, AdmobBannersComeBackAfterAGoodAdAndAFailedOneIsAskedForAgain) {
    RecordingPlugin plugin;
    // Drops the two Adstir banners of SetUp, so that the list holds nothing but the Admob ones, at
    // indices 0 and 1.
    ads->banners.clear();
    ads->createBannerAdmob("Banner-Tablet");
    ads->createBannerAdmob("IABRect");
    ads->showBanner();
    ads->showGoodAdNextTime(true);
    ads->showGoodAd(layer);
    closeGoodAd();
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"show Banner-Tablet", "show IABRect", "hide Banner-Tablet",
                                                      "hide IABRect", "show Banner-Tablet", "show IABRect"}));
    auto& rectangle = static_cast<AdsBannerAdmob&>(*ads->banners[1]);
    EXPECT_EQ(plugin.getListener(), &rectangle) << "the banner shown last listens";
    // A failed load marks the banner hidden. The showBanner below therefore asks for this one
    // again and leaves the other, still visible, alone.
    rectangle.adViewDidFailToReceiveAdWithError("IABRect", "no fill");
    EXPECT_FALSE(rectangle.isVisible());
    EXPECT_EQ(engine::logLines().back(), "AdsBannerAdmob::adViewDidFailToReceiveAdWithError IABRect no fill");
    plugin.calls.clear();
    ads->showBanner();
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"show IABRect"}));
}

// Leading blanks are skipped and reading stops at the first non-digit, so "3x" gives 3.
// 99999999999 is beyond the largest 32-bit int, 2147483647, and gives -1 like text without a
// number.
TEST(AdstirSpot, ReadsTheLeadingNumberOrGivesMinusOne) {
    const struct {
        const char* text;
        int spot;
    } cases[] = {{"2", 2}, {" 12", 12}, {"3x", 3}, {"abc", -1}, {"", -1}, {"99999999999", -1}};
    for (const auto& c : cases) EXPECT_EQ(AdsBannerAdstir::stoi(c.text), c.spot) << '"' << c.text << '"';
}

}  // namespace

namespace {

// The platform of a tablet or a phone, keeping the interstitials asked for.
class DevicePlatform : public TestPlatform {
public:
    bool isTablet() override { return tablet; }
    void showNendInterstitial() override { interstitials.push_back("nend"); }
    // Keeps just the placement, enough to tell this request from the other network's.
    void showPlayhavenInterstitial(const char*, const char*, const char* placement) override {
        interstitials.push_back(std::string("Playhaven ") + placement);
    }
    bool tablet = false;
    std::vector<std::string> interstitials;
};

class AdConfigurationTest : public GameFixture {
protected:
    void TearDown() override {
        delete AdsManager::getInstance();
        GameFixture::TearDown();
    }
    // Goes through getFrame(), which both kinds of banner answer, so one list serves Adstir and
    // Admob alike.
    std::vector<std::string> bannerNames() const {
        std::vector<std::string> names;
        for (const auto& banner : AdsManager::getInstance()->banners) names.push_back(banner->getFrame());
        return names;
    }
    DevicePlatform platform;
};

TEST_F(AdConfigurationTest, BannersAndInterstitialsFollowTheLanguage) {
    const struct {
        engine::LanguageType language;
        bool tablet;
        std::vector<std::string> banners;
        const char* interstitial;
    } cases[] = {
        {engine::LanguageType::JAPANESE, false, {"1", "2"}, "nend"},
        {engine::LanguageType::ENGLISH, false, {"Banner-Tablet", "IABRect"}, "Playhaven interstitial"},
        {engine::LanguageType::ENGLISH, true, {"Banner-Phone", "IABRect"}, "Playhaven interstitial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banners.front());
        // A new manager for each case, or its list would still hold the banners of the case
        // before. Language and device are set ahead of configureAds, which chooses by them.
        delete AdsManager::getInstance();
        engine::Device::setLanguage(c.language);
        platform.tablet = c.tablet;
        platform.interstitials.clear();
        Game::getInstance()->configureAds();
        EXPECT_EQ(bannerNames(), c.banners);
        // Armed first, so that the false expected at the end can only come from
        // showInterstitialAds.
        AdsManager::getInstance()->showGoodAdNextTime(true);
        Game::getInstance()->showInterstitialAds();
        EXPECT_EQ(platform.interstitials, std::vector<std::string>{c.interstitial});
        EXPECT_FALSE(AdsManager::getInstance()->goodAdShowNextTime) << "the interstitial sends the player out";
    }
}

}  // namespace
