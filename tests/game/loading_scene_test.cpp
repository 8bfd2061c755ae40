#include "scenes/LoadingScene.h"

#include "GameEngine/PEShapeCache.h"
#include "engine/scene/fade_transition.h"
#include "stages/StageFactory.h"
#include "tests/support/menu_fixture.h"

namespace {

class LoadingSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The stage scenes need the bodies of the wig and the ojisan.
        ASSERT_TRUE(PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist"));
    }

    void stepUntilTheFadeIsOver() {
        do harness.step();
        while (dynamic_cast<engine::FadeTransition*>(harness.director().getRunningScene()));
    }

    // Steps to one frame short of five seconds, then to five seconds.
    void expectStageAfterFiveSeconds(const std::string& stage) {
        harness.step(299);
        EXPECT_EQ(shownScene(), "LoadingScene");
        harness.step();
        EXPECT_EQ(shownScene(), stage);
    }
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
    for (int asked : {0, StageFactory::STAGE_COUNT + 1, -2}) {
        game->currentStage = asked;
        run<LoadingScene>(LoadingScene::scene());
        expectStageAfterFiveSeconds("Stage001");
        EXPECT_EQ(game->currentStage, 1) << asked;
        seconds(0.5f);
    }
}

TEST_F(LoadingSceneTest, ShowsTheChosenCharacterInItsThreeFrames) {
    game->currentCharacter = 2;
    LoadingScene* loading = run<LoadingScene>(LoadingScene::scene());
    const engine::Vec2 figureAt(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y - 515);
    engine::Sprite* figure = nullptr;
    for (engine::Node* child : loading->getChildren())
        if (child->getPosition() == figureAt) figure = dynamic_cast<engine::Sprite*>(child);
    ASSERT_NE(figure, nullptr);

    // 0.2 s a frame, in the order 1, 2, 3, 2.
    for (const char* frame : {"_01", "_02", "_03", "_02", "_01"}) {
        EXPECT_TRUE(shows(figure, std::string("Loading/ojisan_loading_02") + frame + ".png")) << frame;
        seconds(0.2f);
    }
}
