/*
 * Drives the house ads and dialog ads of the AdsManager against a picture server and a test
 * platform, and checks requests, settings, the cached file, overlay nodes and log lines.
 * HouseAdsTest runs a scene with one layer, and most of its tests go through setHouseAd, which
 * hands over a picture link and waits for the answer. The manager is a singleton, so deleting it
 * and asking for it again plays a later run, while the settings and the cached file stay. To show
 * an ad, a test says with showHouseAds or showDialogAds whether it is allowed, then calls update
 * and looks for the result.
 */
#include <gtest/gtest.h>

#include "GameEngine/AdsBanner.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "tests/support/file_contents.h"
#include "tests/support/services_fixture.h"

namespace {

// A banner that counts how often it went on and off the screen.
class CountingBanner : public AdsBanner {
public:
    // frame belongs to the base class, so it cannot stand in the initializer list and is set in
    // the body.
    explicit CountingBanner(const std::string& name) { frame = name; }
    void show(bool record) override {
        // The real show runs first, so the visible mark that closing the overlay depends on is
        // kept by the banner itself; the counter only adds to it.
        AdsBanner::show(record);
        ++shown;
    }
    void hide(bool record) override {
        AdsBanner::hide(record);
        ++hidden;
    }
    // These count calls, not state: a banner shown twice without a hide in between has shown at 2.
    int shown = 0;
    int hidden = 0;
};

class HouseAdsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        // The layer is already in the scene when it starts to run, so a test can pass it straight
        // to update.
        harness.runScene(scene);
        ads = AdsManager::getInstance();
    }

    std::string pictureLink(const std::string& path) const { return server.hostAndPort(Endpoint::Pictures) + path; }

    // The house ad of a server reply, its download waited for.
    void setHouseAd(const std::string& path, int frequency = 30) {
        // The frequency is in minutes. The assertion below leaves only this helper when it fails,
        // not the calling test, which goes on to its own checks.
        ads->setHouseAds(pictureLink(path), "example.test/app", frequency);
        ASSERT_TRUE(answered());
    }

    // One fixed file name serves whatever link the picture came from. The failure tests expect an
    // empty text here.
    std::string cachedFile() const { return fileContents(data.path() + "houseads.png"); }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    // Has to be fetched again after a test deletes the manager, or it points to a destroyed
    // object.
    AdsManager* ads = nullptr;
};

TEST_F(HouseAdsTest, ThePictureIsFetchedByTheLinkRuleCachedAndBuiltIntoTheOverlay) {
    const struct {
        const char* imagePath;
        const char* fetched;
        float scale;
    } cases[] = {
        {"/ads/house", "/ads/house-hd.png", 0.5f},  // no ".png": the "-hd.png" form is fetched
        {"/ads/other.png", "/ads/other.png", 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imagePath);
        // A fresh run: nothing of the previous picture is kept in memory.
        delete AdsManager::getInstance();
        // Both pictures are cached under the same file name, so a texture left from the first case
        // could be taken for the second picture.
        engine::TextureCache::getInstance()->removeAllTextures();
        ads = AdsManager::getInstance();
        engine::clearLogLines();
        setHouseAd(c.imagePath);
        // The server keeps its requests over the whole loop; the last one belongs to this case.
        const ReceivedRequest request = server.received(Endpoint::Pictures).back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, c.fetched);
        // A PNG file begins with one byte that is no letter, followed by the letters PNG, so the
        // comparison skips the first byte.
        EXPECT_EQ(cachedFile().substr(1, 3), "PNG");
        EXPECT_TRUE(settings().getBool("HOUSE_ADS_DOWNLOAD_FLAG"));
        EXPECT_EQ(settings().getString("HOUSE_ADS_IMAGE_LINK"), pictureLink(c.imagePath));
        EXPECT_EQ(settings().getString("HOUSE_ADS_LINK"), "example.test/app");
        EXPECT_EQ(settings().getInt("HOUSE_ADS_FREQ"), 30);
        // The mark is cleared only on success here; after a failed download it stays set and holds
        // back a second try.
        EXPECT_FALSE(ads->houseAdsDownloading);
        EXPECT_EQ(logCount("AdsManager: Save house ads image success."), 1);

        // An ASSERT, because the lines below reach into the overlay and would follow null pointers
        // without a picture.
        ASSERT_NE(ads->houseAdsButton, nullptr);
        const engine::Node* overlay = ads->houseAdsLayer.get();
        EXPECT_FALSE(overlay->isVisible());
        ASSERT_EQ(overlay->getChildrenCount(), 3u);
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 center = director->getVisibleOrigin() +
                                    engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
        // The children are read by index: background, picture, close button. Their z-orders 0, 1
        // and 10 put the picture over the background and the close button over both.
        const engine::Node* background = overlay->getChildren()[0];
        const engine::Node* picture = overlay->getChildren()[1];
        const engine::Node* close = overlay->getChildren()[2];
        EXPECT_EQ(background->getLocalZOrder(), 0);
        // The cast is unchecked and holds only as long as the first child is a Button.
        EXPECT_FALSE(static_cast<const engine::Button*>(background)->isEnabled());
        EXPECT_EQ(picture, ads->houseAdsButton);
        EXPECT_EQ(picture->getLocalZOrder(), 1);
        EXPECT_EQ(close->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(picture->getScale(), c.scale);
        // The picture is scaled to a width of 518 whatever its own size: 1036 * 0.5 for the first
        // picture, 259 * 2 for the second.
        EXPECT_FLOAT_EQ(picture->getContentSize().width * c.scale, 518);
        // 259 is half of 518, so the close button sits on the right edge of the scaled picture,
        // and by the next check on its top edge.
        EXPECT_FLOAT_EQ(close->getPositionX(), center.x + 259);
        EXPECT_FLOAT_EQ(close->getPositionY(), center.y + picture->getContentSize().height * c.scale / 2);
    }
}

TEST_F(HouseAdsTest, TheSameAdInALaterRunIsBuiltFromTheCacheWithoutDownloadOrRewrite) {
    setHouseAd("/ads/house", 30);
    delete AdsManager::getInstance();
    ads = AdsManager::getInstance();
    // The frequency differs from the first run on purpose: 99 must count for this run, while 30
    // stays in the settings.
    ads->setHouseAds(pictureLink("/ads/house"), "example.test/app", 99);
    // Asked right after the call, with no frame stepped, so a download that had only just started
    // would be seen.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    // The one request is that of the first run.
    EXPECT_EQ(server.received(Endpoint::Pictures).size(), 1u);
    EXPECT_EQ(settings().getInt("HOUSE_ADS_FREQ"), 30) << "the stored settings are left as they are";
    EXPECT_EQ(ads->houseAdsFrequency, 99);
    EXPECT_NE(ads->houseAdsButton, nullptr);
}

TEST_F(HouseAdsTest, AFailedOrNonPictureDownloadStoresNothingAndIsNotRetriedThisRun) {
    // The first four faults fail as a transfer; the last two deliver an answer whose content is
    // not a picture. Some texts are only the start of the logged line, since its end is left open.
    const std::pair<Fault, const char*> cases[] = {
        {Fault::Status500, "AdsManager: House ads image download response failed, error buffer: HTTP status 500"},
        {Fault::Slow, "AdsManager: House ads image download response failed, error buffer: "},
        {Fault::Oversized, "AdsManager: House ads image download response failed, error buffer: response larger"},
        {Fault::WrongCredentials, "AdsManager: House ads image download response failed, error buffer: HTTP status 401"},
        {Fault::Garbage, "AdsManager: House ads image download is not a picture"},
        {Fault::NotObject, "AdsManager: House ads image download is not a picture"},
    };
    for (const auto& [fault, line] : cases) {
        SCOPED_TRACE(line);
        server.setFault(Endpoint::Pictures, fault);
        delete AdsManager::getInstance();
        ads = AdsManager::getInstance();
        engine::clearLogLines();
        // Requests add up over the cases, so each case compares with the count at its own start.
        const size_t before = server.received(Endpoint::Pictures).size();
        setHouseAd("/ads/house");
        EXPECT_EQ(logCount(line), 1);
        // Together with the check above, this makes the expected line the only one logged.
        EXPECT_EQ(engine::logLines().size(), 1u);
        EXPECT_FALSE(settings().getBool("HOUSE_ADS_DOWNLOAD_FLAG"));
        EXPECT_EQ(cachedFile(), "");
        EXPECT_EQ(ads->houseAdsButton, nullptr);
        // The mark stays set after the failure. That is what the second call below meets, and why
        // it sends no request.
        EXPECT_TRUE(ads->houseAdsDownloading);
        setHouseAd("/ads/house");
        EXPECT_EQ(server.received(Endpoint::Pictures).size(), before + 1) << "one download per run";
    }
}

// A manager that goes while its picture downloads (or waits for the frame with it) takes the
// download with it: nothing is cached or stored, and the next manager starts from nothing.
TEST_F(HouseAdsTest, AManagerEndedBeforeItsPictureIsDeliveredCancelsTheDownload) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (const bool pictureArrived : {false, true}) {
        SCOPED_TRACE(pictureArrived ? "arrived" : "downloading");
        // A slow server keeps the transfer unfinished while the manager is destroyed; without a
        // fault the picture can arrive first.
        server.setFault(Endpoint::Pictures, pictureArrived ? Fault::None : Fault::Slow);
        engine::clearLogLines();
        ads->setHouseAds(pictureLink("/ads/house"), "example.test/app", 30);
        ASSERT_EQ(client->getPendingCount(), 1u);
        if (pictureArrived) {
            // Waits for the transfer without stepping a frame, so the picture has arrived but has
            // not been handed to the manager yet.
            ASSERT_TRUE(client->waitForFinishedTransfer(std::chrono::seconds(20)));
        }
        AdsManager::destroyInstance();
        EXPECT_EQ(client->getPendingCount(), 0u);
        // A few frames give a download that was wrongly kept the chance to be delivered, which the
        // checks below would notice.
        harness.step(3);
        // This covers the failure lines. The success line begins with "AdsManager: Save" and would
        // show up through the flag and the cached file instead.
        EXPECT_EQ(logCount("AdsManager: House ads"), 0);
        EXPECT_FALSE(settings().getBool("HOUSE_ADS_DOWNLOAD_FLAG"));
        EXPECT_EQ(cachedFile(), "");
        ads = AdsManager::getInstance();
    }
}

TEST_F(HouseAdsTest, APictureServerThatIsDownLeavesNoPictureAndNoOverlay) {
    Scenario down = scenario();
    down.fault(Endpoint::Pictures) = Fault::Down;
    ReferenceServer downServer(down);
    startServer(downServer);
    // Called directly, because setHouseAd builds its links from the fixture's own server and not
    // from the one that is down.
    ads->setHouseAds(downServer.hostAndPort(Endpoint::Pictures) + "/ads/house", "example.test/app", 30);
    ASSERT_TRUE(answered());
    EXPECT_EQ(logCount("AdsManager: House ads image download response failed, error buffer: "), 1);
    EXPECT_FALSE(settings().getBool("HOUSE_ADS_DOWNLOAD_FLAG"));
    EXPECT_EQ(cachedFile(), "");
    EXPECT_EQ(ads->houseAdsButton, nullptr);
}

TEST_F(HouseAdsTest, TheOverlayShowsOnceItsFrequencyHasPassedAndOnlyWhereAllowed) {
    setHouseAd("/ads/house", 30);
    // The case that shows the overlay comes last: once shown it stays in the layer, and the cases
    // that expect it hidden and without that parent could not follow.
    const struct {
        bool enabled;
        int minutesAgo;
        bool shown;
    } cases[] = {{true, 29, false}, {false, 30, false}, {true, 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesAgo);
        // The stored time is in seconds and the frequency in minutes: 29 minutes ago is 1740
        // seconds, short of the 1800 that 30 minutes need, while 30 minutes ago is just enough.
        settings().setInt("HOUSE_ADS_LAST_TIME", platform.now - c.minutesAgo * 60);
        ads->showHouseAds(c.enabled);
        ads->update(1.0f / 60, layer);
        EXPECT_EQ(ads->houseAdsLayer->isVisible(), c.shown);
        EXPECT_EQ(ads->houseAdsLayer->getParent() == layer, c.shown);
    }
    EXPECT_EQ(ads->houseAdsLayer->getLocalZOrder(), 10001);
    // Showing the overlay moved the stored time from 1800 seconds ago to now, so the waiting
    // starts over.
    EXPECT_EQ(settings().getInt("HOUSE_ADS_LAST_TIME"), platform.now);
}

TEST_F(HouseAdsTest, TheOverlayHidesBannersAndWebViewsAndClosingBringsBackOnlyThoseMarkedVisible) {
    setHouseAd("/ads/house", 30);
    auto* first = new CountingBanner("1");
    auto* second = new CountingBanner("2");
    auto* hiddenBefore = new CountingBanner("3");
    for (CountingBanner* banner : {first, second, hiddenBefore}) ads->banners.emplace_back(banner);
    // The third banner is never shown, so it must neither be hidden by the overlay nor brought
    // back by closing it.
    first->show(true);
    second->show(true);
    engine::WebView* webViewAd = engine::WebView::create();
    layer->addChild(webViewAd);
    ads->webViewAds.emplace_back(webViewAd);
    // Runs in step with webViewAds: the entry at the same index says whether that web view is to
    // come back, so both lists must grow together.
    ads->webViewAdsShown.push_back(true);

    // No last time is set in this test, so the overlay is due at the first update.
    ads->showHouseAds(true);
    ads->update(1.0f / 60, layer);
    ASSERT_TRUE(ads->houseAdsLayer->isVisible());
    EXPECT_EQ(first->hidden, 1);
    EXPECT_EQ(second->hidden, 1);
    EXPECT_EQ(hiddenBefore->hidden, 0);
    EXPECT_TRUE(first->isVisible()) << "hidden for a while, still marked visible";
    // A web view really turns invisible, unlike the mark of a banner; that it should return is
    // known from webViewAdsShown.
    EXPECT_FALSE(webViewAd->isVisible());

    ads->houseAdsCloseClicked(nullptr);
    EXPECT_FALSE(ads->houseAdsLayer->isVisible());
    EXPECT_EQ(ads->houseAdsLayer->getParent(), layer) << "it stays in the scene";
    // One show came from the test itself and the second from closing the overlay.
    EXPECT_EQ(first->shown, 2);
    EXPECT_EQ(second->shown, 2);
    EXPECT_EQ(hiddenBefore->shown, 0);
    EXPECT_TRUE(webViewAd->isVisible());
    EXPECT_EQ(logCount("AdsManager: House ads closed."), 1);
}

class DialogAdsScheduleTest : public ServicesFixture {
protected:
    // Set when the fixture is constructed, after the base class constructor but before SetUp.
    AdsManager* ads = AdsManager::getInstance();
};

TEST_F(DialogAdsScheduleTest, TheDialogShowsThroughThePlatformOnceItsFrequencyHasPassed) {
    ads->setDialogAds("Try the new game", "https://example.test/app", 30);
    ads->goodAdShowNextTime = true;
    // dialogs is the running total of dialogs, not the number per case, so the last case expects 1
    // again.
    const struct {
        bool enabled;
        int minutesAgo;
        size_t dialogs;
    } cases[] = {{true, 29, 0}, {false, 30, 0}, {true, 30, 1}, {true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesAgo);
        // With 0 minutes the time written by the dialog just shown is left alone, so the last case
        // checks that a second dialog does not follow at once.
        if (c.minutesAgo > 0) settings().setInt("DIALOG_ADS_LAST_TIME", platform.now - c.minutesAgo * 60);
        ads->showDialogAds(c.enabled);
        // The dialog goes through the platform, so no layer is needed.
        ads->update(1.0f / 60, nullptr);
        EXPECT_EQ(platform.dialogs.size(), c.dialogs);
    }
    const TestPlatform::Dialog& dialog = platform.dialogs.at(0);
    EXPECT_EQ(dialog.title, "お知らせ");
    EXPECT_EQ(dialog.message, "Try the new game");
    EXPECT_EQ(dialog.cancelLabel, "キャンセル");
    EXPECT_EQ(dialog.installLabel, "インストール");
    EXPECT_EQ(dialog.link, "https://example.test/app") << "handed over without a scheme added";
    EXPECT_EQ(settings().getInt("DIALOG_ADS_LAST_TIME"), platform.now);
    // Set before the loop and cleared by the dialog that was shown.
    EXPECT_FALSE(ads->goodAdShowNextTime);
}

TEST_F(DialogAdsScheduleTest, AFrequencyOfZeroNeverShowsTheDialogWhateverTheStoredTime) {
    ads->setDialogAds("Try the new game", "https://example.test/app", 0);
    ads->showDialogAds(true);
    // Never shown, long ago, and 100 seconds in the future. By elapsed time alone a frequency of
    // zero would be due for the first two, so zero has to count as switched off.
    for (int lastTime : {0, platform.now - 1000000, platform.now + 100}) {
        settings().setInt("DIALOG_ADS_LAST_TIME", lastTime);
        ads->update(1.0f / 60, nullptr);
    }
    EXPECT_TRUE(platform.dialogs.empty());
}

}  // namespace
