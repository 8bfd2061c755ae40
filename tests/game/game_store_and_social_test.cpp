// Game as the front for the store page, the leaderboard and the plug-ins.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/LocalizedString.h"
#include "engine/device/device.h"
#include "tests/support/game_fixture.h"
#include "tests/support/noted_links.h"
#include "tests/support/recording_platform.h"

namespace {

using Lines = std::vector<std::string>;

// Runs Game against a recording platform and a list of opened links, so each test can compare the
// exact calls that left the program.
class GameStoreAndSocialTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The base set-up comes first because the file goes into its data folder. The unnamed
        // stream closes at the end of this statement, so the text is on disk when load() reads it.
        std::ofstream(data.path() + "config.json") << R"({"leaderboardId": "CgkIwigExample0001"})";
        Configuration::load();
        engine::Device::setServices(&links);
    }
    void TearDown() override {
        // The links object dies with the fixture, so Device must let go of its pointer before
        // that.
        engine::Device::setServices(nullptr);
        GameFixture::TearDown();
    }

    // What the notice box showed: headless, its title and message go to the log.
    static std::string notice(const std::string& title) {
        return "Device: messageBox " + title + ": " + LocalizedString("NOTICE_TEXT", "ERROR");
    }

    RecordingPlatform platform;
    NotedLinks links;
};

}  // namespace

TEST_F(GameStoreAndSocialTest, EveryPointEarnedPostsTheNewTotalToTheLeaderboard) {
    Game& game = *Game::getInstance();
    game.earnPoint(1);
    game.earnPoint(3);
    // What is posted is the running total, not the points just earned: 1, then 1 + 3 = 4.
    EXPECT_EQ(platform.callsOf("sendLeaderboard"),
              (Lines{"sendLeaderboard|CgkIwigExample0001|1", "sendLeaderboard|CgkIwigExample0001|4"}));
}

TEST_F(GameStoreAndSocialTest, RatingOpensTheStorePageOfThePackageAndWantsNoReturnAd) {
    // The flag is set beforehand so that finding it false at the end shows that rating cleared it.
    AdsManager::getInstance()->showGoodAdNextTime(true);
    EXPECT_TRUE(Game::getInstance()->rateApp());
    // A name with & and = would break the query string, so they must arrive as %26 and %3D. The
    // dot is left as it is.
    platform.packageName = "a.b&c=d";
    Game::getInstance()->rateApp();
    EXPECT_EQ(links.links, (Lines{"https://play.google.com/store/apps/details?id=a.b",
                                  "https://play.google.com/store/apps/details?id=a.b%26c%3Dd"}));
    EXPECT_FALSE(AdsManager::getInstance()->goodAdShowNextTime);
}

TEST_F(GameStoreAndSocialTest, StoreEventsShowTheirNoticesAndGrantNothing) {
    Game& game = *Game::getInstance();
    const int points = game.ojisanPoint;
    engine::clearLogLines();
    game.onSuccess("wig_pack");
    // Comparing the whole log shows that nothing else was written: a success gives one plain line
    // and one notice.
    EXPECT_EQ(engine::logLines(), (Lines{"Purchase success! Product id wig_pack", notice("Purchase success! Product id wig_pack")}));
    engine::clearLogLines();
    game.onSuccess("dorvane_iap_test");
    EXPECT_EQ(engine::logLines(), (Lines{"Purchase success! Product id dorvane_iap_test",
                                         notice("Purchase success! Product id dorvane_iap_test"), "IAP: Added a hp item."}));
    engine::clearLogLines();
    // Five events leave three lines: the failed purchase and the cancelled one are silent.
    game.onRestoreComplete(false, "nothing to restore");
    game.onProductRequestFailure("no products");
    game.onFailure("wig_pack", "declined");
    game.onCanceled("wig_pack");
    game.onRate();
    EXPECT_EQ(engine::logLines(),
              (Lines{notice("nothing to restore"), notice("no products"), "Review: Rated! Add some items?"}));
    EXPECT_EQ(game.ojisanPoint, points);
}

TEST_F(GameStoreAndSocialTest, InitMakesGameTheListenerOfTheStoreAndReviewPlugIns) {
    Game::getInstance()->init();
    // The cast picks the listener base inside Game, which is the address the plug-in holds.
    EXPECT_EQ(StorePlugin::getInstance()->getListener(), static_cast<StoreListener*>(Game::getInstance()));
    EXPECT_EQ(ReviewPlugin::getInstance()->getListener(), static_cast<ReviewListener*>(Game::getInstance()));
    // The plug-ins are singletons, so a listener left behind would carry over into later tests.
    StorePlugin::getInstance()->setListener(nullptr);
    ReviewPlugin::getInstance()->setListener(nullptr);
}
