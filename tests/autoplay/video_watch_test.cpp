// The autoplay's one reward video a run, on success panels as the stage scene builds them: the
// add button and then the dialog's play button are pressed on the first panel only, the dialog
// is closed when no video comes, and a video that does come is left to play.
#include "autoplay/VideoWatch.h"

#include <gtest/gtest.h>

#include "GameEngine/AdsManager.h"
#include "GameEngine/CallbackManager.h"
#include "engine/ui/button.h"
#include "tests/support/result_phase_fixture.h"
#include "tests/support/test_platform.h"

namespace {

// A video network that has a video (it starts when asked) or has none.
class VideoPlatform : public TestPlatform {
public:
    void showAdfurikunVideo() override {
        ++videosAsked;
        if (hasVideo) CallbackManager::adsVideoStarted();
    }
    bool hasVideo = false;
    int videosAsked = 0;
};

class VideoWatchTest : public ResultPhaseFixture {
protected:
    void SetUp() override {
        ResultPhaseFixture::SetUp();
        game->hasShowRateDialog = true;
        game->stageClearRecord = 10;
        VideoWatch::watchOneVideo(true);
    }
    void TearDown() override {
        VideoWatch::watchOneVideo(false);
        endScene();
        delete AdsManager::getInstance();
        ResultPhaseFixture::TearDown();
    }
    bool buttonsTakeTouch(const GameScene* stage) const {
        for (const engine::Button* button : viewOf(stage).successButtons())
            if (!button->isTouchEnabled()) return false;
        return true;
    }

    VideoPlatform platform;
};

TEST_F(VideoWatchTest, TheFirstPanelAsksForAVideoAndClosesTheDialogWhenNoneComesLaterPanelsAreLeftAlone) {
    GameScene* first = decidedStage(3, true);
    seconds(1.1f);
    ASSERT_NE(viewOf(first).videoNode(), nullptr) << "the add button was pressed once the buttons landed";
    seconds(0.3f);
    EXPECT_EQ(platform.videosAsked, 1);
    EXPECT_TRUE(viewOf(first).videoNode()->isVisible()) << "the dialog waits for a video";
    EXPECT_FALSE(buttonsTakeTouch(first));
    seconds(3);
    EXPECT_FALSE(viewOf(first).videoNode()->isVisible());
    EXPECT_TRUE(buttonsTakeTouch(first));

    GameScene* second = decidedStage(4, true);
    seconds(5);
    EXPECT_EQ(viewOf(second).videoNode(), nullptr);
    EXPECT_EQ(platform.videosAsked, 1);
}

TEST_F(VideoWatchTest, AVideoThatComesIsLeftToPlay) {
    platform.hasVideo = true;
    GameScene* stage = decidedStage(3, true);
    seconds(1.5f);
    ASSERT_EQ(platform.videosAsked, 1);
    EXPECT_FALSE(viewOf(stage).videoNode()->isVisible());
    EXPECT_FALSE(viewOf(stage).addButton()->isVisible());
    seconds(4);
    EXPECT_FALSE(viewOf(stage).videoNode()->isVisible());
    EXPECT_FALSE(buttonsTakeTouch(stage)) << "the panel waits for the video to close";
}

}  // namespace
