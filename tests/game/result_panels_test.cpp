// The result panels of a decided stage: the small-ojisan count, the buttons' ways on, sharing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/LocalizedString.h"
#include "engine/base/journal.h"
#include "engine/render/char_map_label.h"
#include "engine/storage/file_utils.h"
#include "engine/ui/button.h"
#include "tests/support/recording_platform.h"
#include "tests/support/result_phase_fixture.h"

namespace {

// Adds nothing to ResultPhaseFixture; the separate type only gives these tests their own suite
// name. The stage builders, view access and stepping helpers used below are inherited.
class ResultPanelsTest : public ResultPhaseFixture {};

// Each case steps a won stage through fixed moments: no figure at 0.55 s, the full row by 1.15 s,
// and the same row one second later. The label and the row are checked apart because only the row
// is capped: 200 points show "200" over 90 figures.
TEST_F(ResultPanelsTest, TheCountFillsTheRowInAboutFourTenthsOfASecondAndStopsAtNinety) {
    struct Case {
        int points;
        int figures;
    };
    for (const Case c : {Case{1, 1}, Case{12, 12}, Case{90, 90}, Case{200, 90}}) {
        SCOPED_TRACE(c.points);
        game->ojisanPoint = c.points;
        game->stageClearRecord = 5;  // a replay: the count shows the points as they are
        GameScene* stage = decidedStage(3, true);
        const GameSceneView view = viewOf(stage);
        EXPECT_EQ(view.rewardTarget(), c.figures);
        EXPECT_EQ(view.pointLabel()->getString(), std::to_string(c.points));

        // The count must not start while the panel is still coming in, so the row is still empty
        // here.
        seconds(0.55f);  // the entrance
        EXPECT_EQ(figures(stage), 0);
        seconds(0.6f);
        ASSERT_EQ(figures(stage), c.figures);
        EXPECT_FALSE(view.isAddingReward());
        const float rowY = view.smallOjisanSprite()->getPositionY() - 130;
        const engine::Sprite* last = view.rewardSprites().back();
        // Figures stand 6 units apart from 265 left of the centre: the first at -265, the twelfth
        // at -199, the ninetieth at +269. The z-order rises by one per figure from 3000, so a
        // later figure draws over its left neighbour and the ninetieth has 3089.
        EXPECT_EQ(last->getPosition(), engine::Vec2(Game::SCREEN_CENTER.x - 265 + 6 * (c.figures - 1), rowY));
        EXPECT_EQ(last->getLocalZOrder(), 3000 + c.figures - 1);
        // Reaching the target is not enough. A further second shows that the count has ended and
        // adds nothing more.
        seconds(1);
        EXPECT_EQ(figures(stage), c.figures);
    }
}

// The test above would also pass if all the figures appeared in one frame. This one looks about a
// quarter of a second into the count, where a row of ninety has to be started but unfinished.
TEST_F(ResultPanelsTest, AFullRowTakesLongerThanAFewFrames) {
    game->ojisanPoint = 90;
    game->stageClearRecord = 5;
    GameScene* stage = decidedStage(3, true);
    seconds(0.6f + 0.25f);
    EXPECT_GT(figures(stage), 0);
    EXPECT_LT(figures(stage), 90);
}

TEST_F(ResultPanelsTest, FirstClearCountsTheNewPointAndIsJournalledOnce) {
    const std::string path = data.path() + "journal.jsonl";
    ASSERT_TRUE(engine::Journal::open(path));
    game->ojisanPoint = 4;
    // Stage 3 lies just beyond the record of 2, so the win is a first clear and earns a point: 4
    // becomes 5 in both the label and the row's target.
    game->stageClearRecord = 2;
    GameScene* stage = decidedStage(3, true);
    const GameSceneView view = viewOf(stage);
    // The journal is closed before the file is read back, so that what it wrote is complete on
    // disk.
    engine::Journal::close();
    EXPECT_EQ(view.pointLabel()->getString(), "5");
    EXPECT_EQ(view.rewardTarget(), 5);
    const std::string journal = engine::FileUtils::getInstance()->getStringFromFile(path);
    // The first and last match coincide when the event occurs once, but also when it is absent.
    // The check for the total of 5 below covers the absent case.
    EXPECT_EQ(journal.find("\"point\""), journal.rfind("\"point\"")) << journal;
    EXPECT_NE(journal.find("\"total\":5"), std::string::npos) << journal;
}

// Each panel button as the player finds it once the panel has settled, and where it leads.
TEST_F(ResultPanelsTest, ButtonsLeadToTheirScenes) {
    struct Case {
        const char* name;
        bool won;
        int stage;
        size_t button;  // success: next, menu, share; fail: retry, menu, select, share
        const char* shown;
        int stageAfter;
    };
    // Going on from stage 5 loads stage 6, while stage 30 has no successor, so the same button
    // leads to the title and the number stays 30. The other ways out keep the stage as it was.
    const Case cases[] = {
        {"next", true, 5, 0, "LoadingScene", 6},
        {"next after the last stage", true, 30, 0, "TitleScene", 30},
        {"menu on success", true, 5, 1, "TitleScene", 5},
        {"retry", false, 5, 0, "LoadingScene", 5},
        {"menu on fail", false, 5, 1, "TitleScene", 5},
        {"stage select", false, 5, 2, "StageSelectScene", 5},
    };
    // A player far enough to be asked for a rating, who has been asked already.
    game->hasShowRateDialog = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the record at the last stage, a win in this table is a replay and earns no
        // first-clear point. It is set again for each case because the game object is shared
        // between them.
        game->stageClearRecord = 30;
        GameScene* stage = decidedStage(c.stage, c.won);
        const GameSceneView view = viewOf(stage);
        // The buttons start away from their places, so a tap is only meaningful once the panel has
        // come to rest.
        settle();
        const std::vector<engine::Node*>& buttons =
            (c.won ? view.successButtonNode() : view.failButtonNode())->getChildren();
        ASSERT_LT(c.button, buttons.size());
        // Emptied just before the tap, so that any request found afterwards comes from the tap and
        // not from the result's own sounds.
        audio->clearRequests();
        tap(buttons[c.button]);
        harness.step();
        EXPECT_EQ(shownScene(), c.shown);
        EXPECT_EQ(game->currentStage, c.stageAfter);
        ASSERT_FALSE(audio->requests().empty());
        EXPECT_EQ(audio->requests().back(), std::string("playEffect ") + SOUND_EFFECT[EFFECT_BUTTON] + " once pitch 1 pan 0 gain 1");
        // Gives the scene just opened a second of frames before the next case puts another stage
        // in its place.
        seconds(1);
    }
}

TEST_F(ResultPanelsTest, TheInPlayMenuButtonGoesToTheTitle) {
    game->gameTutorDone = true;
    // The stage is running and not decided here, so this is the button of the play itself and not
    // one of the panel buttons tested above.
    tap(viewOf(runStage(4)).menuButton());
    harness.step();
    EXPECT_EQ(shownScene(), "TitleScene");
}

TEST_F(ResultPanelsTest, SharingHandsOverTheLocalisedTextsTheConfiguredPageAndPicture) {
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before load() reads it.
    std::ofstream(data.path() + "config.json") << R"({"gamePageUrl": "https://wig.example/play"})";
    Configuration::load();
    struct Case {
        bool won;
        const char* description;
        std::string image;
    };
    // A win shares the picture captured into the writable folder, given by its full path. A loss
    // shares the fixed share.png by its bare name.
    const std::string capture = engine::FileUtils::getInstance()->getWritablePath() + "captureScene.png";
    RecordingPlatform platform;
    for (const Case& c : {Case{true, "SHARE_DESC_RESULT", capture}, Case{false, "SHARE_DESC", "share.png"}}) {
        SCOPED_TRACE(c.description);
        decidedStage(3, c.won);
        // Discards the platform calls made while the stage was built, so the comparison below
        // holds the share calls alone.
        platform.take();
        // Raised first so that the last check of the loop proves that sharing lowers it, and not
        // merely that it was low already.
        AdsManager::getInstance()->showGoodAdNextTime(true);
        c.won ? ResultPanels::winShareBtnCallback(nullptr) : ResultPanels::loseShareBtnCallback(nullptr);
        // The order counts: the texts, page and picture must reach the platform before the call
        // that opens the share.
        EXPECT_EQ(platform.take(), (std::vector<std::string>{
                                       "setGameShareInfo|" + LocalizedString("APP_NAME", "ERROR") + "|" +
                                           LocalizedString(c.description, "ERROR") + "|https://wig.example/play|" +
                                           c.image,
                                       "showGameShareTwitter"}));
        EXPECT_FALSE(AdsManager::getInstance()->goodAdShowNextTime);
    }
}

TEST_F(ResultPanelsTest, SuccessButtonsWaitForTheResultTutorialOnlyOnStageOneBeforeItWasDone) {
    struct Case {
        int stage;
        bool resultTutorDone;
        bool touchable;
    };
    for (const Case c : {Case{1, false, false}, Case{1, true, true}, Case{2, false, true}}) {
        // Gives each case its own trace number: 10, 11 and 20.
        SCOPED_TRACE(c.stage * 10 + c.resultTutorDone);
        game->resultTutorDone = c.resultTutorDone;
        GameScene* stage = decidedStage(c.stage, true);
        const GameSceneView view = viewOf(stage);
        // Stops here on a wrong count, since the loop below would pass without checking anything
        // on an empty list.
        ASSERT_EQ(view.successButtons().size(), 4u);
        for (engine::Button* button : view.successButtons()) EXPECT_EQ(button->isTouchEnabled(), c.touchable);
    }
}

TEST_F(ResultPanelsTest, PanelsHideThePlayAndEnterFromOutsideTheirPlaces) {
    GameScene* success = decidedStage(3, true);
    const GameSceneView successView = viewOf(success);
    EXPECT_FALSE(successView.gameLayer()->isVisible());
    EXPECT_FALSE(successView.hudNode()->isVisible());
    // Read before any further time passes: the button row begins 750 units below its place and has
    // to arrive at zero offset.
    EXPECT_EQ(successView.successButtonNode()->getPosition(), engine::Vec2(0, -750));
    EXPECT_TRUE(successView.addButton()->isVisible());  // offers the reward video
    settle();
    EXPECT_EQ(successView.successButtonNode()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(successView.successTitleSprite()->getScale(), 1);
    EXPECT_EQ(successView.successTitleSprite()->getPosition(),
              engine::Vec2(Game::SCREEN_CENTER.x - 160, Game::SCREEN_SIZE.y - 80));
    EXPECT_FALSE(successView.flashSprite()->isVisible());

    GameScene* fail = decidedStage(3, false);
    const GameSceneView failView = viewOf(fail);
    EXPECT_TRUE(failView.failNode()->isVisible());
    // The title starts 150 above the top edge and ends 100 below it, a drop of 250 units that must
    // be over after 1.6 s.
    EXPECT_EQ(failView.failTitleSprite()->getPositionY(), Game::SCREEN_SIZE.y + 150);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(failView.failTitleSprite()->getPositionY(), Game::SCREEN_SIZE.y - 100);
    EXPECT_EQ(failView.failImageSprite()->getOpacity(), 255);
    EXPECT_EQ(failView.failButtonNode()->getPosition(), engine::Vec2(0, 0));
}

}  // namespace
