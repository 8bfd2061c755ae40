// Web-view ads, the icon strip and the more-apps page from the reference ad server, shown in
// real web views on a private X server: what loads, what a page may follow, how the ad is
// fitted and moved, and how a failing page is tried again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "GameEngine/Configuration.h"
#include "app/Game.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/device/device_services.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "reference_server.h"
#include "tests/support/temp_directory.h"
#include "tests/web/web_test_support.h"

namespace {

class OpenedLinks : public engine::DeviceServices {
public:
    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string userDataDirectory() override { return ""; }
    std::vector<std::string> opened;
};

class WebViewAdsTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        std::string error;
        ASSERT_TRUE(server_.start(error)) << error;
        const std::string path = dir_.path() + "services.json";
        std::ofstream(path) << nlohmann::json{{"adServerHost", server_.url(Endpoint::Login)}}.dump();
        setenv("WIG_CONFIG", path.c_str(), 1);
        Configuration::load();
        engine::Device::setServices(&links_);
        engine::setLogToStderr(false);
        scene_ = engine::Scene::create();
        harness_.runScene(scene_);
        Game::getInstance();
        ads_ = AdsManager::getInstance();
        ads_->createWebViewAds(0, adUrl(), engine::Size(290, 170),
                               engine::Vec2(Game::SCREEN_CENTER.x + 170, Game::SCREEN_SIZE.y - 90));
        ad_ = ads_->webViewAds[0].get();
        watch(ad_);
        watch(ads_->webViewIconView.get());
        watch(ads_->moreAppView.get());
    }
    void TearDown() override {
        delete ads_;
        engine::Device::setServices(nullptr);
        unsetenv("WIG_CONFIG");
    }

    std::string adUrl() const { return server_.url(Endpoint::Login) + "/ad/ios/ojisan/native_android.php"; }

    static int count(const std::string& line) {
        int n = 0;
        for (const std::string& logged : engine::logLines()) n += logged == line;
        return n;
    }
    static bool logged(const std::string& line) { return count(line) > 0; }

    TempDirectory dir_;
    ReferenceServer server_{Scenario{}};
    OpenedLinks links_;
    engine::Scene* scene_ = nullptr;
    AdsManager* ads_ = nullptr;
    engine::WebView* ad_ = nullptr;
};

TEST_F(WebViewAdsTest, TheAdLoadsAndIsZoomedToFillItsViewOnThisScreen) {
    const std::string finished = "AdsManager: webViewAdsDidFinishLoad " + adUrl();
    ASSERT_TRUE(stepUntil([&] { return logged(finished); }));
    EXPECT_TRUE(logged("AdsManager: webViewAdsShouldStartLoadWithRequest " + adUrl()));
    // 290 units of a 640-unit window drawn 1080 pixels wide: 489.375 pixels, so the zoom is
    // 489.375 / (290 x (1 / 2)) on this screen's one pixel per page pixel.
    EXPECT_EQ(evaluate(ad_, "document.body.style.zoom"), "3.375");
    EXPECT_EQ(evaluate(ad_, "bound.join(';')"), "body touchmove");
    EXPECT_EQ(ad_->getPixelsWide(), 489);
    EXPECT_TRUE(logged("AdsManager: webViewIconDidFinishLoad " + server_.url(Endpoint::Login) +
                       "/ad/android/house_top/?pn=&l=en") ||
                stepUntil([&] { return logged("AdsManager: webViewIconDidFinishLoad " + server_.url(Endpoint::Login) +
                                              "/ad/android/house_top/?pn=&l=en"); }));
}

TEST_F(WebViewAdsTest, ShowingTheAdOnAnotherNodeMovesItWithOneLine) {
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    const std::string already = "AdsManager: showWebViewAds Error to add WebViewAds to scene, already added.";
    ads_->showWebViewAds(0, a);
    EXPECT_EQ(ad_->getParent(), a);
    EXPECT_EQ(count(already), 0);
    ads_->showWebViewAds(0, b);
    EXPECT_EQ(ad_->getParent(), b);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(ad_->getLocalZOrder(), 10000);
    EXPECT_TRUE(ad_->isVisible());
    EXPECT_TRUE(ads_->webViewAdsShown[0]);
    EXPECT_EQ(count(already), 1);
    ads_->hideWebViewAds(0);
    EXPECT_FALSE(ads_->webViewAdsShown[0]);
    EXPECT_EQ(ad_->getParent(), nullptr);
    EXPECT_FALSE(ad_->isVisible());

    ads_->showWebViewIcon(scene_, BOTTOM);
    const engine::Rect strip = ads_->webViewIconView->getBoundingBox();
    EXPECT_FLOAT_EQ(strip.origin.x + strip.size.width / 2, Game::SCREEN_CENTER.x);
    EXPECT_FLOAT_EQ(strip.origin.y, 0);
    EXPECT_TRUE(ads_->webViewIconShown);
}

TEST_F(WebViewAdsTest, ATapReachesTheAdPage) {
    ASSERT_TRUE(stepUntil([&] { return logged("AdsManager: webViewAdsDidFinishLoad " + adUrl()); }));
    ads_->showWebViewAds(0, scene_);
    settle();
    // The left edge of the view, halfway up: the page's picture.
    const engine::Vec2 centre = ad_->getPosition();
    harness_.tap(centre + engine::Vec2(-130, 0));
    const std::string recorded = evaluateUntil(ad_, "presses.length", "1");
    EXPECT_EQ(recorded, "1");
    // 15 units in from the left, 85 down from the top: page pixels, before the page's zoom.
    EXPECT_EQ(evaluate(ad_, "presses[0]"), "25,143");
    EXPECT_TRUE(links_.opened.empty());
}

TEST_F(WebViewAdsTest, LinksUnderAdStayInsideAndEveryOtherLinkOpensOutside) {
    ASSERT_TRUE(stepUntil([&] { return logged("AdsManager: webViewAdsDidFinishLoad " + adUrl()); }));
    const std::string host = server_.url(Endpoint::Login);
    // The text of the ad server's address inside another site's link does not make it one of
    // its pages; neither does a look-alike host or another port.
    const std::vector<std::string> outsides = {"http://evil.example/?x=" + host + "/ad", "http://shop.example/zura-shokunin",
                                               server_.url(Endpoint::Time) + "/ad/ios/ojisan/more.php", host + "/admin"};
    for (const std::string& outside : outsides) {
        SCOPED_TRACE(outside);
        const size_t before = links_.opened.size();
        evaluate(ad_, "location.href = '" + outside + "'; 'sent'");
        ASSERT_TRUE(stepUntilPageAnswers([&] { return links_.opened.size() == before + 1; }));
        EXPECT_EQ(links_.opened.back(), outside);
    }
    settle();
    EXPECT_EQ(evaluate(ad_, "location.pathname"), "/ad/ios/ojisan/native_android.php");

    evaluate(ad_, "document.getElementById('more').click(); 'clicked'");
    const std::string more = "AdsManager: webViewAdsDidFinishLoad " + host + "/ad/ios/ojisan/more.php";
    ASSERT_TRUE(stepUntil([&] { return logged(more); }));
    EXPECT_EQ(links_.opened.size(), 4u);
}

TEST_F(WebViewAdsTest, TheIconStripFollowsItsInnerIconAndHandsTheShopsOut) {
    engine::WebView* strip = ads_->webViewIconView.get();
    const std::string host = server_.url(Endpoint::Login);
    ASSERT_TRUE(stepUntil([&] { return logged("AdsManager: webViewIconDidFinishLoad " + host + "/ad/android/house_top/?pn=&l=en"); }));
    ads_->showWebViewIcon(scene_, BOTTOM);
    settle();
    // Three icons spread over the width: the first is a shop outside, the third stays here.
    const float width = strip->getContentSize().width;
    harness_.tap({width / 6, 60});
    ASSERT_TRUE(stepUntilPageAnswers([&] { return !links_.opened.empty(); }));
    EXPECT_EQ(links_.opened, std::vector<std::string>{"http://shop.example/zura-shokunin"});
    EXPECT_EQ(evaluate(strip, "location.pathname"), "/ad/android/house_top/");

    harness_.tap({width * 5 / 6, 60});
    ASSERT_TRUE(stepUntil([&] { return logged("AdsManager: webViewIconDidFinishLoad " + host + "/ad/android/house_top/more/"); }));
    EXPECT_EQ(links_.opened.size(), 1u);
}

// Without its server the ad is asked for again and again, each time waiting longer; the log
// tells of the first failure only, until the page has loaded and fails anew.
TEST_F(WebViewAdsTest, AFailingAdIsTriedAgainAfterGrowingDelaysAndLoggedOnceUntilItLoads) {
    server_.setFault(Endpoint::Login, Fault::Status500);
    const std::string ad = adUrl();
    const auto asked = [this] {
        size_t n = 0;
        for (const ReceivedRequest& request : server_.received(Endpoint::Login))
            n += request.path == "/ad/ios/ojisan/native_android.php";
        return n;
    };
    std::vector<uint64_t> askedAt;
    const auto watchTries = [&] {
        if (asked() > askedAt.size()) askedAt.push_back(harness_.director().getTotalFrames());
        return askedAt.size() == 4 && logged("AdsManager: webViewAdsDidFailLoad " + ad) &&
               !ad_->isBusy();
    };
    // Each scene's frame gives the ads their turn.
    scene_->schedule([this](float dt) { ads_->update(dt, scene_); }, 0, "ads");
    ASSERT_TRUE(stepUntil(watchTries, 60 * 60));
    // 1 s, 2 s and 4 s at least between one failure and the next try.
    EXPECT_GE(askedAt[1] - askedAt[0], 60u);
    EXPECT_GE(askedAt[2] - askedAt[1], 120u);
    EXPECT_GE(askedAt[3] - askedAt[2], 240u);
    const std::vector<std::string> failureLines = {"AdsManager: webViewAdsShouldStartLoadWithRequest " + ad,
                                                   "WebView: " + ad + " answered 500",
                                                   "AdsManager: webViewAdsDidFailLoad " + ad};
    for (const std::string& line : failureLines) EXPECT_EQ(count(line), 1) << line;

    server_.setFault(Endpoint::Login, Fault::None);
    const std::string finished = "AdsManager: webViewAdsDidFinishLoad " + ad;
    ASSERT_TRUE(stepUntil([&] { return logged(finished); }, 60 * 60));

    // Loaded once, the page's next failure is a first one again.
    server_.setFault(Endpoint::Login, Fault::Status500);
    ad_->reload();
    ASSERT_TRUE(stepUntil([&] { return count("AdsManager: webViewAdsDidFailLoad " + ad) == 2; }, 60 * 60));
    for (const std::string& line : failureLines) EXPECT_EQ(count(line), 2) << line;
}

TEST_F(WebViewAdsTest, TheMoreAppsPageLoadsTheAppList) {
    engine::WebView* list = ads_->moreAppView.get();
    ASSERT_TRUE(stepUntil([&] { return !list->isBusy() && list->getURL().find("/app/apps2.php") != std::string::npos; }));
    EXPECT_EQ(list->getURL(), server_.url(Endpoint::Login) + "/app/apps2.php?l=en&os=android&pn=");
    EXPECT_EQ(evaluate(list, "document.querySelectorAll('li').length"), "3");
    ads_->showMoreApp(scene_);
    EXPECT_TRUE(list->isVisible());
    ads_->hideMoreApp();
    EXPECT_EQ(list->getParent(), nullptr);
}

}  // namespace
