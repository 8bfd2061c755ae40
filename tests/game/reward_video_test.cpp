// The reward video offered by the success panel: its dialog, and what the platform's three
// events do to the panel, the banners and the points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "GameEngine/CallbackManager.h"
#include "engine/render/char_map_label.h"
#include "engine/ui/button.h"
#include "tests/support/result_phase_fixture.h"
#include "tests/support/test_platform.h"

namespace {

// The Adstir spots on screen and the videos asked for.
class VideoPlatform : public TestPlatform {
public:
    // Keeps the spots in the order they were shown. Showing a spot twice lists it twice, so an
    // exact comparison also catches a repeated show; hiding removes every entry of that spot.
    void showAdstir(int spot) override { shownSpots.push_back(spot); }
    void hideAdstir(int spot) override { std::erase(shownSpots, spot); }
    void showAdfurikunVideo() override { ++videosAsked; }

    std::vector<int> shownSpots;
    int videosAsked = 0;
};

// Every test starts on a settled success panel with 10 points, a replayed stage and two banner
// spots. The tests then press the dialog's buttons and raise the platform's events by hand, which
// fixes their order and timing.
class RewardVideoTest : public ResultPhaseFixture {
protected:
    void SetUp() override {
        ResultPhaseFixture::SetUp();
        // The banners are registered before the stage is decided, so that the panel can already
        // show one when it comes up.
        AdsManager* ads = AdsManager::getInstance();
        ads->createBannerAdstir("media", "1", 320, 50, 320, 50, 640, 960);
        ads->createBannerAdstir("media", "2", 320, 80, 300, 250, 640, 960);
        game->ojisanPoint = 10;
        // Stage 3 is below the record of 5, so the win adds no point and the balance stays at 10
        // for the tests to count from.
        game->stageClearRecord = 5;
        game->hasShowRateDialog = true;  // the rate dialog would hold the panel's buttons
        stage = decidedStage(3, true);
        settle();
    }
    void TearDown() override {
        // The manager is a singleton and would carry this test's banners and flags into the next
        // one.
        delete AdsManager::getInstance();
        ResultPhaseFixture::TearDown();
    }

    GameSceneView view() const { return viewOf(stage); }
    // Finds a button of the dialog by its picture, because the dialog offers no named access to
    // it. Gives nullptr when no child matches, and needs the dialog to exist.
    const engine::Button* dialogButton(const std::string& picture) const {
        for (const engine::Node* child : view().videoNode()->getChildren())
            if (auto* button = dynamic_cast<const engine::Button*>(child); shows(button, picture)) return button;
        return nullptr;
    }
    // One button that refuses touch is enough for false, so a false result does not mean that all
    // of them are disabled.
    bool buttonsTakeTouch() const {
        for (const engine::Button* button : view().successButtons())
            if (!button->isTouchEnabled()) return false;
        return true;
    }
    void openDialog() {
        // The first opening is animated. After 0.3 s the dialog has reached full size and its
        // buttons can be tapped where they stand.
        tap(view().addButton());
        seconds(0.3f);
        ASSERT_NE(view().videoNode(), nullptr);
    }
    // The platform raises the event on its own; the stage hears it in the next frame.
    void raise(void (*event)()) {
        event();
        harness.step();
    }

    VideoPlatform platform;
    GameScene* stage = nullptr;
};

TEST_F(RewardVideoTest, TheDialogOpensOverThePanelAndItsCloseButtonGivesTouchAndBannerBack) {
    ASSERT_TRUE(view().addButton()->isVisible());
    openDialog();
    // The pointer stays good after closing, because the close button hides the dialog and leaves
    // it in the scene.
    const engine::Node* dialog = view().videoNode();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(dialog->getScale(), 1);
    EXPECT_FALSE(buttonsTakeTouch());
    EXPECT_TRUE(platform.shownSpots.empty()) << "the banner makes way for the dialog in Japanese";

    tap(dialogButton("Result/btn_close.png"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(buttonsTakeTouch());
    EXPECT_EQ(platform.shownSpots, std::vector<int>{2}) << "the rectangle, on a tall screen";
}

TEST_F(RewardVideoTest, ASecondOpeningReusesTheDialogAtFullSizeAtOnce) {
    openDialog();
    const engine::Node* first = view().videoNode();
    tap(dialogButton("Result/btn_close.png"));
    // No time is stepped after this tap, unlike in openDialog(), so full size here means that the
    // second opening skips the growing.
    tap(view().addButton());
    EXPECT_EQ(view().videoNode(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getScale(), 1);
}

TEST_F(RewardVideoTest, AWatchedVideoCreditsOnePointAndOneFigureASecondAfterItCloses) {
    openDialog();
    tap(dialogButton("Result/btn_admovie_match.png"));
    EXPECT_EQ(platform.videosAsked, 1);
    EXPECT_FALSE(AdsManager::getInstance()->goodAdShowNextTime) << "the video sends the player out";
    raise(CallbackManager::adsVideoStarted);
    EXPECT_FALSE(view().addButton()->isVisible());
    EXPECT_FALSE(view().videoNode()->isVisible());
    EXPECT_TRUE(platform.shownSpots.empty());
    // The reward event only marks the video as watched. The point waits for the close event, and
    // then for one second more.
    raise(CallbackManager::adsVideoReward);
    raise(CallbackManager::adsVideoClosed);
    EXPECT_EQ(platform.shownSpots, std::vector<int>{2}) << "the rectangle, on a tall screen";
    EXPECT_EQ(game->ojisanPoint, 10);
    // The balance is still 10 at 0.9 s after the close and is 11 at 1.1 s, which brackets the
    // one-second delay without depending on the exact frame.
    seconds(0.9f);
    EXPECT_EQ(game->ojisanPoint, 10);
    seconds(0.2f);
    EXPECT_EQ(game->ojisanPoint, 11);
    EXPECT_EQ(figures(stage), 11);
    EXPECT_EQ(view().pointLabel()->getString(), "11");
    EXPECT_GT(view().pointLabel()->getScale(), 1) << "the counter pulses";
    // A credited video is not offered a second time on the same panel, whereas one closed early
    // brings the button back.
    EXPECT_FALSE(view().addButton()->isVisible());
    EXPECT_TRUE(buttonsTakeTouch());
}

TEST_F(RewardVideoTest, AVideoClosedBeforeItsEndGivesNothingAndOffersItAgain) {
    openDialog();
    tap(dialogButton("Result/btn_admovie_match.png"));
    raise(CallbackManager::adsVideoStarted);
    raise(CallbackManager::adsVideoClosed);
    // Well past the second after which a watched video would pay, so a late credit would show up
    // here.
    seconds(1.5f);
    EXPECT_EQ(game->ojisanPoint, 10);
    EXPECT_TRUE(view().addButton()->isVisible());
    EXPECT_TRUE(buttonsTakeTouch());
}

}  // namespace
