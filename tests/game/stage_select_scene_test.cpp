/*
 * Checks the stage select screen as a running scene: the clear record is put into the game, the
 * scene is opened, and the tests read or tap what its node tree then holds. Cells are looked up by
 * the number they show, not by their place, so the layout tests can compare positions without
 * assuming them. Two further fixtures open the same scene on a short and on a tall screen, where
 * the grid does or does not have to scroll.
 */
#include "scenes/StageSelectScene.h"

#include <vector>

#include "GameEngine/SmartButton.h"
#include "engine/render/char_map_label.h"
#include "tests/support/menu_fixture.h"

namespace {

class StageSelectSceneTest : public MenuFixture {
protected:
    using MenuFixture::MenuFixture;

    // The record goes in before the scene is made, because which cells come out as buttons depends
    // on it.
    StageSelectScene* openStageSelect(int clearRecord) {
        game->stageClearRecord = clearRecord;
        return run<StageSelectScene>(StageSelectScene::scene());
    }

    // The grid's cell contents by stage index, found wherever the grid put them.
    static std::vector<engine::Node*> cells(engine::Node* layer) {
        // Slots start as nullptr, so a stage whose number is found nowhere shows up as a null
        // entry rather than shifting the others.
        std::vector<engine::Node*> found(30, nullptr);
        collect(layer, found);
        return found;
    }

    static engine::ScrollView* grid(engine::Node* layer) {
        for (engine::Node* child : layer->getChildren())
            if (auto* view = dynamic_cast<engine::ScrollView*>(child)) return view;
        return nullptr;
    }

private:
    // Buttons carry their index as tag; locked pictures are told apart by their number.
    static void collect(engine::Node* node, std::vector<engine::Node*>& found) {
        // Searches depth first. The node that holds the number is what gets stored, not the label
        // itself: a label reading "7" puts its parent in slot 6. A number above 30 makes at()
        // throw, which fails the test instead of writing outside the vector.
        for (engine::Node* child : node->getChildren()) {
            if (auto* number = dynamic_cast<engine::CharMapLabel*>(child)) {
                found.at(std::stoi(number->getString()) - 1) = node;
                continue;
            }
            collect(child, found);
        }
    }
};

}  // namespace

// The stage after the record is open too, hence index <= record. Record 0 gives one button, record
// 6 gives seven (indices 0 to 6), and record 30 opens all 30 with no further stage to offer.
TEST_F(StageSelectSceneTest, StagesUpToTheOneAfterTheRecordAreButtons) {
    for (int record : {0, 6, 30}) {
        StageSelectScene* select = openStageSelect(record);
        const std::vector<engine::Node*> cell = cells(select);
        for (int index = 0; index < 30; ++index) {
            ASSERT_NE(cell[index], nullptr) << index;
            auto* button = dynamic_cast<SmartButton*>(cell[index]);
            EXPECT_EQ(button != nullptr, index <= record) << "record " << record << " index " << index;
            if (button) {
                EXPECT_EQ(button->getTag(), index);
            } else {
                EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(cell[index]),
                                  "StageList/btn_stage_base_notclear.png"));
            }
        }
    }
}

// Five cells make a row: index 4 is still level with index 0, index 5 starts the next row below
// it, and index 25 starts the sixth and last. World positions are compared because the cells sit
// inside nested nodes.
TEST_F(StageSelectSceneTest, StagesRunTopDownAndLeftToRight) {
    const std::vector<engine::Node*> cell = cells(openStageSelect(30));
    auto at = [&](int index) { return cell[index]->convertToWorldSpaceAR({}); };
    EXPECT_LT(at(0).x, at(4).x);
    EXPECT_FLOAT_EQ(at(0).y, at(4).y);
    EXPECT_GT(at(4).y, at(5).y);
    EXPECT_FLOAT_EQ(at(5).x, at(0).x);
    EXPECT_FLOAT_EQ(at(25).x, at(0).x);
}

// Indices count from 0 and stages from 1, so the cell at index 6 loads stage 7 while the log line
// names 6.
TEST_F(StageSelectSceneTest, PressingAStageLoadsItAndLogsItsIndex) {
    const std::vector<engine::Node*> cell = cells(openStageSelect(10));
    tap(cell[6]);
    EXPECT_EQ(game->currentStage, 7);
    EXPECT_EQ(shownScene(), "LoadingScene");
    EXPECT_TRUE(logged("GalleryScene::galleryBtnCallback: btn 6 clicked."));
}

TEST_F(StageSelectSceneTest, ALockedStageDoesNothing) {
    const std::vector<engine::Node*> cell = cells(openStageSelect(0));
    tap(cell[1]);
    // Half a second leaves time for a scene change to show, had the tap started one.
    seconds(0.5f);
    EXPECT_EQ(shownScene(), "StageSelectScene");
    EXPECT_EQ(game->currentStage, 1);
}

TEST_F(StageSelectSceneTest, HoldingAStageEnlargesItsNumber) {
    const std::vector<engine::Node*> cell = cells(openStageSelect(0));
    engine::Node* number = cell[0]->getChildren().at(0);
    const engine::Size& size = cell[0]->getContentSize();
    // The touch is begun and not ended, since the larger scale belongs to the held state. Half the
    // content size is the cell's centre, as convertToWorldSpace counts from the lower left corner.
    harness.touchBegan(cell[0]->convertToWorldSpace({size.width / 2, size.height / 2}));
    harness.step();
    EXPECT_FLOAT_EQ(number->getScale(), 1.1f);
}

TEST_F(StageSelectSceneTest, TheMenuButtonGoesBackToTheTitle) {
    StageSelectScene* select = openStageSelect(0);
    engine::Button* menu = nullptr;
    // Looks at the scene's direct children alone, so buttons nested deeper in the grid are not
    // mistaken for the menu button.
    for (engine::Node* child : select->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child)) menu = button;
    ASSERT_NE(menu, nullptr);
    tap(menu);
    seconds(0.4f);
    EXPECT_EQ(shownScene(), "TitleScene");
}

namespace {

// 640 x 960 shows a grid of 610 units, less than the six rows' 730: it scrolls.
class StageSelectShortScreenTest : public StageSelectSceneTest {
protected:
    StageSelectShortScreenTest() : StageSelectSceneTest({.screen = {640, 960}, .render = false}) {}
};

// 1080 x 2400 at a fixed width of 640 is 1422 units tall: the grid shows 1072, more than the
// six rows need.
class StageSelectTallScreenTest : public StageSelectSceneTest {
protected:
    StageSelectTallScreenTest() : StageSelectSceneTest({.screen = {1080, 2400}, .render = false}) {}
};

}  // namespace

TEST_F(StageSelectTallScreenTest, ContentTakesTheVisibleSizeWithTheRowsAtItsTop) {
    StageSelectScene* select = openStageSelect(30);
    engine::ScrollView* view = grid(select);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->getContentSize().height, Game::SCREEN_SIZE.y - 350);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getContentSize().height);
    const engine::Vec2 first = cells(select)[0]->convertToWorldSpaceAR({});
    // The grid's lower edge lies at 200, so its top is about 200 + 1072 = 1272 here and the first
    // cell belongs near 1212. Rows laid out from the bottom of the taller container would miss
    // this.
    const float gridTop = 200 + view->getContentSize().height;
    EXPECT_FLOAT_EQ(first.y, gridTop - 60);
}

TEST_F(StageSelectShortScreenTest, ArrowsShowWhereMoreStagesLie) {
    StageSelectScene* select = openStageSelect(30);
    EXPECT_FALSE(select->upArrowSprite->isVisible());
    EXPECT_TRUE(select->downArrowSprite->isVisible());

    // The content is 730 - 610 = 120 units taller than the view. A drag of 40 stops between the
    // ends, so both arrows show; one of 700 goes far past the lower end, and the half second lets
    // the grid settle there.
    const engine::Vec2 from(Game::SCREEN_CENTER.x, 400);
    harness.touchBegan(from);
    harness.step();
    harness.touchMoved(from + engine::Vec2(0, 40));
    harness.step();
    EXPECT_TRUE(select->upArrowSprite->isVisible());
    EXPECT_TRUE(select->downArrowSprite->isVisible());

    harness.touchMoved(from + engine::Vec2(0, 700));
    harness.step();
    harness.touchEnded(from + engine::Vec2(0, 700));
    seconds(0.5f);
    EXPECT_TRUE(select->upArrowSprite->isVisible());
    EXPECT_FALSE(select->downArrowSprite->isVisible());
}
