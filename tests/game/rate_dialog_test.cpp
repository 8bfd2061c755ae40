// The rate dialog over the success panel, and the whole way from it to the rating reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/DataManager.h"
#include "app/GameApplication.h"
#include "app/StoredKeys.h"
#include "engine/device/device.h"
#include "engine/render/char_map_label.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "scenes/RateDialog.h"
#include "tests/support/noted_links.h"
#include "tests/support/recording_platform.h"
#include "tests/support/result_phase_fixture.h"

namespace {

// Plays a stage to its clear and looks at the rate dialog over the success panel. Opened links go
// to `links` instead of a real device, and stored flags are read back apart from the fields of
// `game`.
class RateDialogTest : public ResultPhaseFixture {
protected:
    void SetUp() override {
        ResultPhaseFixture::SetUp();
        engine::Device::setServices(&links);
    }
    void TearDown() override {
        // The device was given a pointer to a member of this fixture, so it is taken back before
        // the fixture goes away.
        engine::Device::setServices(nullptr);
        ResultPhaseFixture::TearDown();
    }

    // The first clear of a stage with the record just below it.
    GameScene* firstClearOf(int stage) {
        // For stage 5 the record becomes 4, so the clear raises it to 5 and counts as a first one.
        game->stageClearRecord = stage - 1;
        return decidedStage(stage, true);
    }
    bool dialogShown(const GameScene* stage) const {
        const engine::Node* node = viewOf(stage).rateNode();
        // The node may not exist at all when no dialog came up; that counts as not shown.
        return node != nullptr && node->isVisible();
    }
    // The dialog open over the fifth stage's first clear; null when it did not open.
    const engine::Node* openedDialog() {
        GameScene* stage = firstClearOf(5);
        settle();
        seconds(3.5f);
        return dialogShown(stage) ? viewOf(stage).rateNode() : nullptr;
    }
    // Steps until the success panel's count has filled the row.
    void countOver(const GameScene* stage) {
        const GameSceneView view = viewOf(stage);
        // An empty row means the count has not begun, and isAddingReward alone could not tell that
        // from a finished count. The wait is limited to 600 frames, ten seconds.
        for (int frame = 0; frame < 600 && (view.isAddingReward() || view.rewardSprites().empty()); ++frame)
            harness.step();
        ASSERT_FALSE(view.isAddingReward());
    }
    // Buttons are counted in the order they were added to the dialog: 0 rates and 1 closes. An
    // index past the end gives null.
    engine::Button* dialogButton(const GameScene* stage, size_t index) const {
        std::vector<engine::Button*> buttons;
        for (engine::Node* child : viewOf(stage).rateNode()->getChildren())
            if (auto* button = dynamic_cast<engine::Button*>(child)) buttons.push_back(button);
        return index < buttons.size() ? buttons[index] : nullptr;
    }
    static bool buttonsTouchable(const GameScene* stage) {
        for (engine::Button* button : viewOf(stage).successButtons())
            if (!button->isTouchEnabled()) return false;
        return true;
    }
    // Reads the store rather than the game's fields, so it shows that a flag was really saved. A
    // key never saved reads as false.
    bool stored(const char* key) { return DataManager::getInstance()->loadData(key, false, true); }

    RecordingPlatform platform;
    NotedLinks links;
};

}  // namespace

TEST_F(RateDialogTest, TheFifthClearedStageEndsWithTheDialogOnceAndNoSoonerOrLater) {
    struct Case {
        const char* name;
        int stage;
        bool shownBefore;
        bool due;
    };
    // Stage 9 without an earlier dialog is due as well, so the rule is the fifth stage or later
    // and not yet asked, rather than exactly the fifth.
    for (const Case c : {Case{"the fourth", 4, false, false}, Case{"the fifth", 5, false, true},
                         Case{"a later one, never asked", 9, false, true}, Case{"a later one, asked", 9, true, false}}) {
        SCOPED_TRACE(c.name);
        // Must be set before the clear, because whether the dialog is due is already read right
        // after it.
        game->hasShowRateDialog = c.shownBefore;
        // No outfit comes with these clears: the next one needs 15 points.
        game->ojisanPoint = 5;
        game->outfitUnlocked[1] = true;
        GameScene* stage = firstClearOf(c.stage);
        EXPECT_EQ(viewOf(stage).showRateAfterResult(), c.due);
        EXPECT_EQ(buttonsTouchable(stage), !c.due) << "the buttons wait for the dialog";
        countOver(stage);
        // The dialog has to open between 3.0 and 3.2 seconds after the count is over.
        seconds(3.0f);
        EXPECT_FALSE(dialogShown(stage));
        seconds(0.2f);
        EXPECT_EQ(dialogShown(stage), c.due);
        // Showing the dialog sets the flag, and a flag set earlier stays set.
        EXPECT_EQ(game->hasShowRateDialog, c.shownBefore || c.due);
    }
    // The last case opens no dialog, so the stored flag comes from the due cases before it.
    EXPECT_TRUE(stored(HAS_SHOW_RATE_DIALOG_KEY));
}

// The dialog's card is outlined 4 units wide along its edge; text must stay inside the outline.
constexpr float FRAME_OUTLINE = 4;

TEST_F(RateDialogTest, EveryTextStaysInsideTheDialogsFrame) {
    const engine::Node* dialog = openedDialog();
    ASSERT_NE(dialog, nullptr);
    float halfWidth = 0;
    // Child positions are measured from the dialog's middle, so its frame runs from -halfWidth to
    // halfWidth.
    for (engine::Node* child : dialog->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && halfWidth == 0)
            halfWidth = sprite->getContentSize().width / 2;  // the background, added first
    ASSERT_GT(halfWidth, 0);
    int texts = 0;
    for (engine::Node* child : dialog->getChildren()) {
        const auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        ++texts;
        const float width = label->getContentSize().width;
        ASSERT_GT(width, 0);
        // The anchor says which share of the width lies left of the position: at x 0, an anchor of
        // 0.5 and a width of 100 give a left edge of -50.
        const float left = label->getPositionX() - label->getAnchorPoint().x * width;
        EXPECT_GE(left, -halfWidth + FRAME_OUTLINE) << label->getString();
        EXPECT_LE(left + width, halfWidth - FRAME_OUTLINE) << label->getString();
    }
    // Keeps the loop from passing because it found no labels.
    EXPECT_EQ(texts, 2);
}

// The body keeps its four lines and is set at the largest size from 25 down whose longest line
// fits inside the frame: the size it has always had on this screen.
TEST_F(RateDialogTest, TheBodyIsSetAtTheLargestSizeThatFitsTheFrame) {
    const engine::Node* dialog = openedDialog();
    ASSERT_NE(dialog, nullptr);
    const auto* background = dynamic_cast<const engine::Sprite*>(dialog->getChildren().front());
    ASSERT_NE(background, nullptr);
    engine::Label* body = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getLines().size() == 4) body = label;
    ASSERT_NE(body, nullptr);
    // The space from the body's left edge to 16 units inside the right edge of the background. A
    // background 400 wide and a body at -180 would give 200 - 16 + 180 = 364.
    const float room = background->getContentSize().width / 2 - 16 - body->getPositionX();
    const float size = body->getFontSize();
    EXPECT_EQ(size, 22);
    EXPECT_LE(body->getContentSize().width, room);
    // At 25, the upper limit, a larger size is not a candidate. Below it, one size up must
    // overflow; this resizes the live label, so it has to stay the last step.
    if (size < 25) {
        body->setFontSize(size + 1);
        EXPECT_GT(body->getContentSize().width, room) << "a size larger fits";
    }
}

TEST_F(RateDialogTest, AnOutfitUnlockedByTheClearBringsTheDialogSooner) {
    // One point and the clear's one make two. The dialog is then expected 1.4 to 1.6 seconds after
    // the count, about half the usual wait.
    game->ojisanPoint = 1;  // the clear's point reaches outfit 1
    GameScene* stage = firstClearOf(5);
    countOver(stage);
    ASSERT_TRUE(game->outfitUnlocked[1]);
    seconds(1.4f);
    EXPECT_FALSE(dialogShown(stage));
    seconds(0.2f);
    EXPECT_TRUE(dialogShown(stage));
}

TEST_F(RateDialogTest, ClosingTheDialogFreesTheButtonsAndAsksNoMore) {
    GameScene* stage = firstClearOf(5);
    settle();
    seconds(3.5f);
    tap(dialogButton(stage, 1));
    harness.step();
    EXPECT_FALSE(viewOf(stage).rateNode()->isVisible());
    EXPECT_TRUE(buttonsTouchable(stage));
    EXPECT_FALSE(game->hasClickedRate);
    EXPECT_TRUE(links.links.empty());
    // The dialog counts as asked once it was shown, even though the player closed it without
    // rating.
    EXPECT_FALSE(RateDialog::isDue(*game));
}

TEST_F(RateDialogTest, RatingOpensTheStoreAndTheReturnEarnsThreePointsOnThePanel) {
    // Needed for the background and foreground calls below, which play the player's leaving and
    // return.
    GameApplication application({}, {});
    GameScene* stage = firstClearOf(5);
    settle();
    seconds(3.5f);
    // Taken after the clear's own point was added, so the difference of three below is the reward
    // alone.
    const int points = game->ojisanPoint;
    tap(dialogButton(stage, 0));
    harness.step();
    EXPECT_TRUE(game->hasClickedRate);
    EXPECT_TRUE(stored(HAS_CLICKED_RATE_KEY));
    EXPECT_EQ(links.links, std::vector<std::string>{"https://play.google.com/store/apps/details?id=a.b"});
    EXPECT_FALSE(viewOf(stage).rateNode()->isVisible());
    EXPECT_FALSE(buttonsTouchable(stage)) << "nothing to press until the player is back";
    seconds(2);
    // Time alone must not earn the reward; only the return from the background does.
    EXPECT_EQ(game->ojisanPoint, points) << "no reward before the return";

    // Leaving and coming back, in this order, is what stores the rating; the points follow within
    // 1.1 seconds on the panel still shown.
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(stored(HAS_RATE_KEY));
    seconds(1.1f);
    EXPECT_EQ(game->ojisanPoint, points + 3);
    EXPECT_TRUE(stored(HAS_GOT_RATE_REWARD));
    EXPECT_EQ(viewOf(stage).pointLabel()->getString(), std::to_string(points + 3));
    EXPECT_TRUE(buttonsTouchable(stage));
    EXPECT_EQ(platform.callsOf("sendLeaderboard").back(), "sendLeaderboard||" + std::to_string(points + 3));
}

// With no store page opened there is no return to wait for, so the buttons must not stay locked.
// The click is kept all the same.
TEST_F(RateDialogTest, AStorePageThatCannotOpenLeavesTheButtonsFree) {
    links.opens = false;
    GameScene* stage = firstClearOf(5);
    settle();
    seconds(3.5f);
    tap(dialogButton(stage, 0));
    harness.step();
    EXPECT_TRUE(game->hasClickedRate);
    EXPECT_TRUE(buttonsTouchable(stage));
}
