// The banners of a stage's result phase. In Japanese the panels and the pages over them put up
// the result banner alone (the small one, or the rectangle on a tall screen) and take it away
// while a page covers the panel; in other languages the stage's banners stay as they were.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "tests/support/banners_up.h"
#include "tests/support/result_phase_fixture.h"
#include "tests/support/test_platform.h"

namespace {

using engine::LanguageType;
using Names = std::vector<std::string>;

const Names EVERY_ENGLISH_BANNER{"Banner-Tablet", "IABRect"};

struct Screen {
    const char* name;
    engine::Size size;
    const char* resultBanner;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class ResultBannersTest : public ResultPhaseFixture, public testing::WithParamInterface<Screen> {
protected:
    ResultBannersTest() : ResultPhaseFixture({.screen = GetParam().size, .render = false}) {}

    void SetUp() override {
        ResultPhaseFixture::SetUp();
        game->gameTutorDone = true;
        game->resultTutorDone = true;
        game->hasShowRateDialog = true;
    }
    void TearDown() override {
        endScene();
        delete AdsManager::getInstance();
        ResultPhaseFixture::TearDown();
    }

    // The banners the game makes for a device of this language.
    void speak(LanguageType language) {
        delete AdsManager::getInstance();
        engine::Device::setLanguage(language);
        game->configureAds();
    }
    Names resultBanner() const { return {GetParam().resultBanner}; }
    // What is up in Japanese, else every banner.
    Names japaneseOrEvery(LanguageType language, const Names& japanese) const {
        return language == LanguageType::JAPANESE ? japanese : EVERY_ENGLISH_BANNER;
    }

    TestPlatform platform;
};

TEST_P(ResultBannersTest, EachPanelPutsUpTheResultBannerAloneInJapanese) {
    for (const LanguageType language : {LanguageType::JAPANESE, LanguageType::ENGLISH}) {
        for (const bool won : {false, true}) {
            SCOPED_TRACE(std::string(language == LanguageType::JAPANESE ? "ja " : "en ") + (won ? "won" : "lost"));
            speak(language);
            game->stageClearRecord = 5;
            GameScene* stage = runStage(3);
            EXPECT_EQ(bannersUp(), japaneseOrEvery(language, {"1"})) << "during the play";
            won ? stage->win() : stage->lose();
            EXPECT_EQ(bannersUp(), japaneseOrEvery(language, resultBanner()));
            // The GoodAd's end brings back what the panel asked for.
            EXPECT_EQ(AdsManager::getInstance()->shownBanners, japaneseOrEvery(language, resultBanner()));
            seconds(2);
            EXPECT_EQ(bannersUp(), japaneseOrEvery(language, resultBanner())) << "once settled";
        }
    }
}

TEST_P(ResultBannersTest, TheRateDialogTakesTheBannerAwayInJapaneseAndItsCloseBringsTheResultBanner) {
    for (const LanguageType language : {LanguageType::JAPANESE, LanguageType::ENGLISH}) {
        SCOPED_TRACE(language == LanguageType::JAPANESE ? "ja" : "en");
        speak(language);
        game->hasShowRateDialog = false;
        game->stageClearRecord = 4;  // the fifth stage cleared asks for a rating
        GameScene* stage = runStage(5);
        stage->win();
        settle();
        seconds(3.5f);
        const engine::Node* dialog = viewOf(stage).rateNode();
        ASSERT_TRUE(dialog && dialog->isVisible());
        EXPECT_EQ(bannersUp(), japaneseOrEvery(language, {}));

        const engine::Button* close = nullptr;
        for (const engine::Node* child : dialog->getChildren())
            if (auto* button = dynamic_cast<const engine::Button*>(child); shows(button, "Result/btn_close.png"))
                close = button;
        tap(close);
        ASSERT_FALSE(dialog->isVisible());
        EXPECT_EQ(bannersUp(), japaneseOrEvery(language, resultBanner()));
    }
}

TEST_P(ResultBannersTest, TheResultTutorialTakesTheBannerAwayInJapaneseUntilItsLastStep) {
    for (const LanguageType language : {LanguageType::JAPANESE, LanguageType::ENGLISH}) {
        SCOPED_TRACE(language == LanguageType::JAPANESE ? "ja" : "en");
        speak(language);
        game->resultTutorDone = false;
        game->stageClearRecord = 0;
        game->ojisanPoint = 0;  // the count of one figure, as on a first launch
        GameScene* stage = runStage(1);
        stage->win();
        const GameSceneView view = viewOf(stage);
        seconds(0.65f + 1.45f);
        ASSERT_EQ(view.resultTutorStep(), 1);
        EXPECT_EQ(bannersUp(), japaneseOrEvery(language, {}));
        seconds(3);
        tap(view.successButtons().front());  // the tutorial takes the tap
        seconds(0.25f);
        ASSERT_EQ(view.resultTutorStep(), 4);
        EXPECT_EQ(bannersUp(), japaneseOrEvery(language, resultBanner()));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultBannersTest,
                         testing::Values(Screen{"tall", {1080, 1920}, "2"}, Screen{"short", {640, 960}, "1"}),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
