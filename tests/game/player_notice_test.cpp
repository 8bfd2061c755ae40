/*
 * Follows one PlayerNotice through its life: fading in, staying up across a change of scene,
 * taking a new text and hiding after its fade-out. The checks run in time order on the same
 * notice, so an added or removed wait shifts every later check into another phase.
 */
#include "GameEngine/PlayerNotice.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/captured_frame.h"
#include "tests/support/game_fixture.h"

namespace {

class PlayerNoticeTest : public GameFixture {
protected:
    engine::Scene* whiteScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
        return scene;
    }
    // Whole frames at 60 a second; a fraction of a frame is cut off.
    void seconds(float s) { harness.step(static_cast<int>(s * 60)); }
};

}  // namespace

TEST_F(PlayerNoticeTest, ANoticeShowsOverEveryScreenUntilItFadesAndANewOneStartsAgain) {
    harness.runScene(whiteScene());
    PlayerNotice* notice = PlayerNotice::show("一つ目");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(PlayerNotice::current(), notice);
    EXPECT_EQ(notice->getOpacity(), 0);
    seconds(PlayerNotice::FADE_IN_SECONDS);
    EXPECT_EQ(notice->getOpacity(), 255);

    harness.runScene(whiteScene());  // another screen: the notice stays over it
    seconds(1);
    EXPECT_EQ(PlayerNotice::current(), notice);
    EXPECT_TRUE(notice->isRunning());
    TempDirectory pictures;
    {
        const CapturedFrame frame(harness, pictures.path() + "notice.png");
        ASSERT_TRUE(frame);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float pixelsPerUnit = 1080 / visible.width;
        const float bandMiddle = notice->getPositionY() + notice->getContentSize().height / 2;
        // Node heights grow upwards and picture rows downwards, hence the subtraction. With a
        // visible width of 540 the scale is 2, and a band middle 100 units below the top falls on
        // row 200.
        const int bandRow = static_cast<int>((visible.height - bandMiddle) * pixelsPerUnit);
        EXPECT_EQ(frame.at(20, bandRow) & 0xffffff, 0x373737u);  // the dark band over white
        EXPECT_EQ(frame.at(20, 1900) & 0xffffff, 0xffffffu);
    }

    EXPECT_EQ(PlayerNotice::show("二つ目"), notice);  // the same band, the new text, its time again
    EXPECT_EQ(notice->getText(), "二つ目");
    // Had the second show not restarted the time, the second already spent would have the notice
    // fading by now.
    seconds(PlayerNotice::FADE_IN_SECONDS + PlayerNotice::SHOWN_SECONDS);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getOpacity(), 255);
    seconds(PlayerNotice::FADE_OUT_SECONDS + 0.1f);
    EXPECT_FALSE(notice->isVisible());
}
