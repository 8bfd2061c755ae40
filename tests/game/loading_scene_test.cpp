/*
 * Runs the loading scene frame by frame and checks its five-second wait, the stage that follows,
 * the animation of the chosen character and the banners shown meanwhile. LoadingSceneTest adds the
 * physics bodies to the menu fixture, since the wait ends in a real stage scene, and
 * LoadingSceneBannerTest repeats its test for each Phone with that screen size. The tests put the
 * stage, the character or the language in place before they run the scene, then let game time pass
 * through the harness.
 */
#include "scenes/LoadingScene.h"

#include <ostream>
#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "GameEngine/PEShapeCache.h"
#include "engine/device/device.h"
#include "engine/scene/fade_transition.h"
#include "stages/StageFactory.h"
#include "tests/support/banners_up.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/test_platform.h"

namespace {

class LoadingSceneTest : public MenuFixture {
protected:
    using MenuFixture::MenuFixture;

    void SetUp() override {
        MenuFixture::SetUp();
        // The stage scenes need the bodies of the wig and the ojisan.
        ASSERT_TRUE(PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist"));
    }

    // Steps once before the first check, so a fade that has only been asked for can start. The
    // cast gives null as soon as the running scene is no longer a transition, which ends the loop.
    void stepUntilTheFadeIsOver() {
        do harness.step();
        while (dynamic_cast<engine::FadeTransition*>(harness.director().getRunningScene()));
    }

    // Steps to one frame short of five seconds, then to five seconds.
    void expectStageAfterFiveSeconds(const std::string& stage) {
        // At 60 frames a second five seconds are 300 frames: 299 here and one more below, so a
        // wait that is one frame too short or too long fails.
        harness.step(299);
        EXPECT_EQ(shownScene(), "LoadingScene");
        harness.step();
        EXPECT_EQ(shownScene(), stage);
    }
};

// The banner of the loading scene, on a tall and a short phone.
struct Phone {
    const char* name;
    engine::Size screen;
    const char* japaneseBanner;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Phone;
// failure messages then show the name instead of raw bytes.
void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name; }

class LoadingSceneBannerTest : public LoadingSceneTest, public testing::WithParamInterface<Phone> {
protected:
    LoadingSceneBannerTest() : LoadingSceneTest({.screen = GetParam().screen, .render = false}) {}
    // The scene ends before the manager is deleted, and both go while the platform member still
    // exists, since members are destroyed only after TearDown.
    void TearDown() override {
        endScene();
        delete AdsManager::getInstance();
        LoadingSceneTest::TearDown();
    }
    TestPlatform platform;
};

}  // namespace

TEST_F(LoadingSceneTest, WaitsFiveSecondsFromItsEntryEveryTimeItIsEntered) {
    game->currentStage = 8;
    run<LoadingScene>(LoadingScene::scene());
    expectStageAfterFiveSeconds("Stage008");

    // A retry of the same stage comes back through a 0 s fade and waits the whole time again.
    seconds(1);
    harness.director().replaceScene(engine::FadeTransition::create(0, LoadingScene::scene()));
    stepUntilTheFadeIsOver();
    expectStageAfterFiveSeconds("Stage008");
    EXPECT_EQ(game->currentStage, 8);
}

TEST_F(LoadingSceneTest, ANumberOutsideTheStagesPlaysStageOneAndBecomesOne) {
    // Covers zero, the first number past the last stage and a negative one.
    for (int asked : {0, StageFactory::STAGE_COUNT + 1, -2}) {
        game->currentStage = asked;
        run<LoadingScene>(LoadingScene::scene());
        expectStageAfterFiveSeconds("Stage001");
        EXPECT_EQ(game->currentStage, 1) << asked;
        // Lets the stage run for half a second before the next loading scene replaces it.
        seconds(0.5f);
    }
}

TEST_F(LoadingSceneTest, ShowsTheChosenCharacterInItsThreeFrames) {
    game->currentCharacter = 2;
    LoadingScene* loading = run<LoadingScene>(LoadingScene::scene());
    // The figure is found by its position. A child there that is not a sprite gives null from the
    // cast, which the assertion after the loop reports.
    const engine::Vec2 figureAt(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y - 515);
    engine::Sprite* figure = nullptr;
    for (engine::Node* child : loading->getChildren())
        if (child->getPosition() == figureAt) figure = dynamic_cast<engine::Sprite*>(child);
    ASSERT_NE(figure, nullptr);

    // 0.2 s a frame, in the order 1, 2, 3, 2.
    for (const char* frame : {"_01", "_02", "_03", "_02", "_01"}) {
        // The checks fall at 0, 0.2, 0.4, 0.6 and 0.8 s; the fifth shows that the animation starts
        // over with frame 1.
        EXPECT_TRUE(shows(figure, std::string("Loading/ojisan_loading_02") + frame + ".png")) << frame;
        seconds(0.2f);
    }
}

TEST_P(LoadingSceneBannerTest, JapaneseShowsOneBannerByScreenHeightOtherLanguagesEvery) {
    const struct {
        engine::LanguageType language;
        std::vector<std::string> shown;
    } cases[] = {
        {engine::LanguageType::JAPANESE, {GetParam().japaneseBanner}},
        {engine::LanguageType::ENGLISH, {"Banner-Tablet", "IABRect"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.front());
        // A new manager for each language, so the banners configured for the previous one are
        // gone. The language is set before configureAds, whose banners are expected to depend on
        // it.
        delete AdsManager::getInstance();
        engine::Device::setLanguage(c.language);
        game->configureAds();
        game->currentStage = 2;
        run<LoadingScene>(LoadingScene::scene());
        // Compares the banners that are really up; the next line compares the names the manager
        // remembers. The two must agree.
        EXPECT_EQ(bannersUp(), c.shown);
        EXPECT_EQ(AdsManager::getInstance()->shownBanners, c.shown);

        // Leaving for the stage takes them down and forgets them before the stage asks for its own.
        harness.step(299);
        harness.step();
        ASSERT_EQ(shownScene(), "Stage002");
        EXPECT_TRUE(bannersUp().empty());
        EXPECT_TRUE(AdsManager::getInstance()->shownBanners.empty());
    }
}

// Screens of 1920 and 960 height expect different Japanese banners. The names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, LoadingSceneBannerTest,
                         testing::Values(Phone{"tall", {1080, 1920}, "2"}, Phone{"short", {640, 960}, "1"}),
                         [](const testing::TestParamInfo<Phone>& info) { return std::string(info.param.name); });
