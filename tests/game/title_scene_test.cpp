/*
 * Drives the title screen from its entrance to the scenes it leads to: paging through the
 * characters, the music that goes with them, and what the buttons save before leaving. The
 * unlocked characters and the clear record are set in the game first, since the scene reads them,
 * then the entrance is played out before anything is pressed. Music and button sounds are judged
 * by the requests that reached the audio engine. A second fixture repeats the layout check on two
 * screen shapes.
 */
#include "scenes/TitleScene.h"

#include <fstream>

#include "GameEngine/AdsManager.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocalizedString.h"
#include "app/StoredKeys.h"
#include "autoplay/ButtonPress.h"
#include "engine/ui/box.h"
#include "stages/StageFactory.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/recording_platform.h"

namespace {

class TitleSceneTest : public MenuFixture {
protected:
    // The title with the given characters unlocked, its entrance played out.
    TitleScene* openTitle(std::array<bool, OJISAN_CHARACTER_COUNT> unlocked = {true, false, false}) {
        // Set before the scene is made, because a locked character gets a different picture. The
        // second that follows covers the whole entrance, which the entrance test finds finished by
        // 0.95 s.
        game->charUnlocked = unlocked;
        TitleScene* title = run<TitleScene>(TitleScene::scene());
        seconds(1);
        return title;
    }

    // An arrow press and the page's scroll to its end.
    void press(engine::Button* arrow) {
        // The wait matters when presses follow one another: an arrow pressed while the page still
        // turns is ignored.
        tap(arrow);
        seconds(0.4f);
    }

    static engine::Sprite* pagePicture(TitleScene* title, int page) {
        return dynamic_cast<engine::Sprite*>(title->pageView->getPage(page)->getChildren().at(0));
    }

    std::string track(int character) const {
        return std::string("playMusic ") + SOUND_BGM[character] + " loop";
    }

    int buttonSounds() const {
        int count = 0;
        // rfind with position 0 matches only at the start of the string, so whatever follows the
        // effect's name in the request does not affect the count.
        for (const std::string& request : audio->requests())
            if (request.rfind(std::string("playEffect ") + SOUND_EFFECT[EFFECT_BUTTON], 0) == 0) ++count;
        return count;
    }
};

}  // namespace

TEST_F(TitleSceneTest, TheStartButtonSaysContinueOnceAStageIsCleared) {
    EXPECT_TRUE(shows(openTitle()->startButton, "Title/btn_start.png"));
    // The title is opened again after the record changes; the button's picture is checked on a
    // newly made scene, not on the one already showing.
    game->stageClearRecord = 1;
    EXPECT_TRUE(shows(openTitle()->startButton, "Title/btn_continue.png"));
}

TEST_F(TitleSceneTest, LockedCharactersCannotStartAndKeepTheMusic) {
    TitleScene* title = openTitle({true, false, false});
    EXPECT_TRUE(shows(pagePicture(title, 0), "Title/top_chara_00.png"));
    EXPECT_TRUE(shows(pagePicture(title, 1), "Title/top_chara_01_notplay.png"));
    EXPECT_TRUE(shows(pagePicture(title, 2), "Title/top_chara_02_notplay.png"));
    EXPECT_TRUE(title->startButton->isEnabled());
    EXPECT_TRUE(title->charaFlashSprite->isVisible());

    press(title->rightArrowButton);
    EXPECT_EQ(title->currentPage, 1);
    EXPECT_FALSE(title->startButton->isEnabled());
    EXPECT_FALSE(title->stageSelectButton->isEnabled());
    EXPECT_FALSE(title->charaFlashSprite->isVisible());
    // One request in all, the one from opening the title: turning to the locked character neither
    // stops nor replaces the music.
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{track(0)});

    // A disabled start button does not react.
    tap(title->startButton);
    seconds(0.5f);
    EXPECT_EQ(shownScene(), "TitleScene");
}

TEST_F(TitleSceneTest, MusicFollowsTheLastUnlockedCharacterShown) {
    TitleScene* title = openTitle({true, false, true});
    EXPECT_FALSE(title->leftArrowButton->isVisible());
    press(title->rightArrowButton);  // to locked 1: music stays
    press(title->rightArrowButton);  // to unlocked 2: its music
    EXPECT_FALSE(title->rightArrowButton->isVisible());
    press(title->leftArrowButton);   // back to locked 1: music stays
    // Pages shown are 0, 1, 2, 1. Page 1 is locked, so bgmCharacter goes 0, 0, 2, 2 and the way
    // back to page 1 makes no third request. The three button sounds show that the arrows did
    // react each time.
    EXPECT_EQ(musicPlayed(), (std::vector<std::string>{track(0), track(2)}));
    EXPECT_EQ(title->bgmCharacter, 2);
    EXPECT_EQ(buttonSounds(), 3);
}

TEST_F(TitleSceneTest, ASwipeTurnsThePageAndSettlesTheButtons) {
    TitleScene* title = openTitle({true, true, false});
    const engine::Vec2 from = title->pageView->getPosition();
    harness.touchBegan(from);
    harness.step();
    // Ten moves of 30 units, one per frame, add up to 300 to the left, so the page view sees a
    // drag and not a jump.
    for (int i = 1; i <= 10; ++i) {
        harness.touchMoved(from - engine::Vec2(30.0f * i, 0));
        harness.step();
    }
    // Touch is off while the finger is dragging and comes back once the page has settled. This is
    // separate from isEnabled, which a locked character turns off.
    EXPECT_FALSE(title->startButton->isTouchEnabled());
    harness.touchEnded(from - engine::Vec2(300, 0));
    seconds(0.5f);
    EXPECT_EQ(title->currentPage, 1);
    EXPECT_TRUE(title->startButton->isTouchEnabled());
    EXPECT_TRUE(title->collectionButton->isTouchEnabled());
    EXPECT_EQ(musicPlayed(), (std::vector<std::string>{track(0), track(1)}));
}

TEST_F(TitleSceneTest, MusicStartsOnlyOnTheFirstVisitOfARun) {
    openTitle();
    // The flag is kept in the game, not in the scene, so it outlives the first title and the
    // second one makes no new music request.
    EXPECT_FALSE(game->isTitleBgmPending);
    openTitle();
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{track(0)});
}

TEST_F(TitleSceneTest, AnArrowPressWhileThePageTurnsDoesNothing) {
    TitleScene* title = openTitle({true, true, true});
    // Uses tap and not press, so the second tap lands while the page is still turning. It must
    // give neither a second turn nor a sound: page 1 and one button sound.
    tap(title->rightArrowButton);
    tap(title->rightArrowButton);
    seconds(0.4f);
    EXPECT_EQ(title->currentPage, 1);
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(TitleSceneTest, CollectionFromALockedPageKeepsThePlayableCharacter) {
    TitleScene* title = openTitle({true, false, false});
    press(title->rightArrowButton);
    tap(title->collectionButton);
    seconds(0.5f);
    EXPECT_EQ(shownScene(), "CollectionScene");
    EXPECT_EQ(game->currentCharacter, 0);
    // The default of -1 tells a saved character 0 from nothing saved at all.
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_CHARACTER_KEY, -1, true), 0);
}

TEST_F(TitleSceneTest, ContinueAsksForTheStageAfterTheRecordAndSavesTheCharacter) {
    // With all stages cleared, the title still asks for the one after the record, STAGE_COUNT + 1;
    // it does not hold the number within the existing stages.
    game->stageClearRecord = StageFactory::STAGE_COUNT;
    TitleScene* title = openTitle({true, true, false});
    press(title->rightArrowButton);
    tap(title->startButton);
    EXPECT_EQ(shownScene(), "LoadingScene");
    EXPECT_EQ(game->currentStage, StageFactory::STAGE_COUNT + 1);
    EXPECT_EQ(game->currentCharacter, 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_CHARACTER_KEY, -1, true), 1);
}

TEST_F(TitleSceneTest, StageSelectTakesTheCharacterOnScreen) {
    TitleScene* title = openTitle({true, true, false});
    press(title->rightArrowButton);
    tap(title->stageSelectButton);
    seconds(0.5f);
    EXPECT_EQ(shownScene(), "StageSelectScene");
    EXPECT_EQ(game->currentCharacter, 1);
}

TEST_F(TitleSceneTest, TheEntranceRaisesTheMenuThenShowsTheStrip) {
    TitleScene* title = run<TitleScene>(TitleScene::scene());
    EXPECT_FALSE(title->pageNode->isVisible());
    EXPECT_FALSE(title->selectLabel->isVisible());
    // The entrance has two steps: by 0.85 s the menu is in place and the label shows, and by 0.95
    // s the strip has taken over from the intro picture. Times are taken a little off the changes
    // so that one frame does not decide the result.
    seconds(0.85f);
    EXPECT_EQ(title->menuNode->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(title->selectLabel->isVisible());
    EXPECT_FALSE(title->pageNode->isVisible());
    seconds(0.1f);
    EXPECT_TRUE(title->pageNode->isVisible());
    EXPECT_FALSE(title->introCharaSprite->isVisible());
}

TEST_F(TitleSceneTest, AutoplayPressesStartOnceTheEntranceIsOver) {
    // Switched on before the title opens. The press has to wait for the entrance: nothing has
    // happened at 0.9 s, while at 1.1 s the loading scene is up.
    ButtonPress::pressOfferedButtons(true);
    game->charUnlocked[0] = true;
    run<TitleScene>(TitleScene::scene());
    seconds(0.9f);
    EXPECT_EQ(shownScene(), "TitleScene");
    seconds(0.2f);
    EXPECT_EQ(shownScene(), "LoadingScene");
    EXPECT_EQ(game->currentStage, 1);
}

namespace {

// One screen with the places expected on it. stripTopMargin is measured down from the top edge,
// the three button heights up from the bottom.
struct LayoutCase {
    const char* name;
    engine::Size screen;
    float stripTopMargin;
    float startY, stageSelectY, collectionY;
};

class TitleLayoutTest : public MenuFixture, public testing::WithParamInterface<LayoutCase> {
protected:
    TitleLayoutTest() : MenuFixture({.screen = GetParam().screen, .render = false}) {}
};

}  // namespace

TEST_P(TitleLayoutTest, StripAndMenuFollowTheScreenShape) {
    const LayoutCase& c = GetParam();
    TitleScene* title = run<TitleScene>(TitleScene::scene());
    seconds(1);
    // On the short screen this is 960 - 40 - 140 = 780. The 1080 x 1920 screen is about 1138 units
    // tall at a width of 640, which gives about 858.
    EXPECT_FLOAT_EQ(title->pageView->getPositionY(), Game::SCREEN_SIZE.y - c.stripTopMargin - 140);
    EXPECT_FLOAT_EQ(title->startButton->getPositionY(), c.startY);
    EXPECT_FLOAT_EQ(title->stageSelectButton->getPositionY(), c.stageSelectY);
    EXPECT_FLOAT_EQ(title->collectionButton->getPositionY(), c.collectionY);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleLayoutTest,
                         testing::Values(LayoutCase{"tall", {1080, 1920}, 140, 550, 425, 300},
                                         LayoutCase{"short", {640, 960}, 40, 500, 390, 280}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleSceneTest, ShareHandsTheTitleTextsToThePlatformAndRankingOpensTheLeaderboard) {
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before load reads it.
    std::ofstream(data.path() + "config.json")
        << R"({"gamePageUrl": "https://wig.example/play", "leaderboardId": "CgkIwigExample0001"})";
    Configuration::load();
    RecordingPlatform platform;
    TitleScene* title = openTitle();
    // Empties the record of whatever opening the title caused, so the later comparison holds just
    // the calls made by the two callbacks, in their order.
    platform.take();
    // Raised here so that the check at the end can see it was lowered again by the callbacks.
    AdsManager::getInstance()->showGoodAdNextTime(true);
    title->shareBtnCallback(nullptr);
    title->rankingBtnCallback(nullptr);
    EXPECT_EQ(platform.take(),
              (std::vector<std::string>{"setGameShareInfo|" + LocalizedString("APP_NAME", "ERROR") + "|" +
                                            LocalizedString("SHARE_DESC", "ERROR") + "|https://wig.example/play|share.png",
                                        "showGameShareTwitter", "showLeaderboard|CgkIwigExample0001"}));
    EXPECT_FALSE(AdsManager::getInstance()->goodAdShowNextTime);
    EXPECT_EQ(buttonSounds(), 2);
}
