/*
 * Runs the splash scene frame by frame and checks that it gives way to the title at three seconds,
 * with a tap making no difference. The change goes through a short fade, which is told apart from
 * the plain scenes before and after it by its type.
 */
#include "scenes/SplashScene.h"

#include "engine/scene/director.h"
#include "engine/scene/fade_transition.h"
#include "tests/support/menu_fixture.h"

namespace {

using SplashSceneTest = MenuFixture;

// Gives nullptr whenever the running scene is not a fade, both before the change and after it.
engine::FadeTransition* runningFade() {
    return dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace

TEST_F(SplashSceneTest, HandsOverToTheTitleAtThreeSecondsWhateverIsTouched) {
    SplashScene* splash = run<SplashScene>(SplashScene::scene());
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(splash->getChildren()[0]);
    EXPECT_TRUE(shows(picture, "splash.png"));
    EXPECT_EQ(picture->getPosition(), Game::SCREEN_CENTER);

    harness.tap(Game::SCREEN_CENTER);
    harness.step(177);  // with the tap's two frames: 179 frames, just short of 3.0 s
    EXPECT_EQ(runningFade(), nullptr);
    EXPECT_EQ(shownScene(), "SplashScene");

    // Frame 180 completes the three seconds at 60 frames a second.
    harness.step();
    ASSERT_NE(runningFade(), nullptr);
    // During the fade the incoming title already counts as the shown scene.
    EXPECT_EQ(shownScene(), "TitleScene");
    seconds(0.3f);
    EXPECT_EQ(runningFade(), nullptr);
    EXPECT_EQ(shownScene(), "TitleScene");
}
