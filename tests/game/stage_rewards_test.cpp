// Points that arrive over a result panel and the unlock notice that can follow the count.
#include <gtest/gtest.h>

#include "GameEngine/DataManager.h"
#include "app/StoredKeys.h"
#include "engine/render/char_map_label.h"
#include "tests/support/result_phase_fixture.h"

namespace {

// Starts from decided stages, mostly replays whose points are known, and steps time to see when
// each credit, figure or notice appears.
class StageRewardsTest : public ResultPhaseFixture {};

TEST_F(StageRewardsTest, AddRewardCreditsEveryPointButTheRowStopsAtNinety) {
    struct Case {
        int points;
        int count;
        int figuresAfter;
    };
    // From 95 the row is full, so one more point adds no figure. From 89 three points make 92 but
    // only one figure still fits. From 10 all three get one.
    for (const Case c : {Case{95, 1, 90}, Case{89, 3, 90}, Case{10, 3, 13}}) {
        SCOPED_TRACE(c.points);
        game->ojisanPoint = c.points;
        game->stageClearRecord = 5;
        GameScene* stage = decidedStage(3, true);
        const GameSceneView view = viewOf(stage);
        settle();
        stage->addReward(c.count);
        EXPECT_EQ(game->ojisanPoint, c.points + c.count);
        EXPECT_EQ(view.pointLabel()->getString(), std::to_string(c.points + c.count));
        EXPECT_EQ(figures(stage), c.figuresAfter);
        // Figures from the panel's own count hang on the success node, and those added later on
        // the point node. The last figure's parent therefore tells whether the reward added any:
        // at 95 points 90 is not more than 90, so it is still a counted one.
        EXPECT_EQ(view.rewardSprites().back()->getParent(), c.figuresAfter > std::min(c.points, 90)
                                                                 ? view.pointNode()
                                                                 : view.successNode());
        // The pulse peaks at 0.2 s and is back to normal size at 0.4 s.
        seconds(0.2f);
        EXPECT_FLOAT_EQ(view.pointLabel()->getScale(), 1.5f);  // the counter pulses
        seconds(0.2f);
        EXPECT_FLOAT_EQ(view.pointLabel()->getScale(), 1);
    }
}

TEST_F(StageRewardsTest, TheUnlockNoticeSlidesInWhenTheCountEnds) {
    game->ojisanPoint = 1;
    game->stageClearRecord = 1;
    // The first clear brings outfit 1's two points.
    const GameSceneView view = viewOf(decidedStage(2, true));
    const float top = Game::SCREEN_SIZE.y;
    // The notice waits for the count: nothing at 0.55 s, when the entrance ends, but present at
    // 0.65 s, as a row of two fills quickly.
    seconds(0.55f);
    EXPECT_EQ(view.unlockDialogSprite(), nullptr);
    seconds(0.1f);
    ASSERT_NE(view.unlockDialogSprite(), nullptr);
    EXPECT_TRUE(game->outfitUnlocked[1]);
    EXPECT_GT(view.unlockDialogSprite()->getPositionY(), top);
    seconds(0.35f);
    EXPECT_FLOAT_EQ(view.unlockDialogSprite()->getPositionY(), top);  // its top on the top edge
    // By now it has slid out again and sits its full height above the edge, out of sight.
    seconds(1.35f);
    EXPECT_FLOAT_EQ(view.unlockDialogSprite()->getPositionY(),
                    top + view.unlockDialogSprite()->getContentSize().height);
}

TEST_F(StageRewardsTest, NoNoticeWhenNoOutfitIsDue) {
    game->ojisanPoint = 5;
    game->stageClearRecord = 1;
    // The clear still brings the points to 6, but outfit 1 is already owned and no other is due.
    game->outfitUnlocked[1] = true;
    const GameSceneView view = viewOf(decidedStage(2, true));
    seconds(2);
    EXPECT_EQ(view.unlockDialogSprite(), nullptr);
}

TEST_F(StageRewardsTest, TheRatingRewardComesOnceASecondIntoTheResult) {
    struct Case {
        bool won;
        int figuresAfter;
    };
    // A lost stage has no row to fill, so it gains no figures, yet the three points are credited
    // just the same.
    for (const Case c : {Case{false, 0}, Case{true, 13}}) {
        SCOPED_TRACE(c.won);
        game->ojisanPoint = 10;
        game->stageClearRecord = 5;
        GameScene* stage = decidedStage(3, c.won);
        game->hasRate = true;  // back from the store page while the result shows
        game->hasGotRateReward = false;
        // The stored flag is reset too, otherwise the second case would find the one saved by the
        // first.
        DataManager::getInstance()->saveData(HAS_GOT_RATE_REWARD, false, true);
        // One frame is enough to claim the reward in memory, which keeps later frames from
        // claiming it again while the points are pending.
        harness.step();
        EXPECT_TRUE(game->hasGotRateReward);
        // Saved only together with its points.
        EXPECT_FALSE(DataManager::getInstance()->loadData(HAS_GOT_RATE_REWARD, false, true));
        EXPECT_EQ(game->ojisanPoint, 10);
        seconds(1);
        EXPECT_EQ(game->ojisanPoint, 13);
        EXPECT_TRUE(DataManager::getInstance()->loadData(HAS_GOT_RATE_REWARD, false, true));
        EXPECT_EQ(DataManager::getInstance()->loadData(OJISAN_POINT_KEY, 0, true), 13);
        EXPECT_EQ(figures(stage), c.figuresAfter);
        // Two more seconds would reveal a second credit.
        seconds(2);
        EXPECT_EQ(game->ojisanPoint, 13);
    }
}

}  // namespace
