/*
 * Exercises the outfit gallery: a grid with a button for each unlocked outfit, and a dialog of two
 * pages that opens over it. The tests set the unlocked outfits, run the scene, then tap or call
 * the scene's methods and read its nodes directly. Opening the dialog takes touch away from the
 * grid, and turning a page takes it from the arrows, so time has to pass between some taps. The
 * last test follows a share from the button to the platform.
 */
#include "scenes/CollectionScene.h"

#include <filesystem>
#include <fstream>

#include "GameEngine/Configuration.h"
#include "GameEngine/LocalizedString.h"
#include "engine/render/label.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/recording_platform.h"

namespace {

class CollectionSceneTest : public MenuFixture {
protected:
    CollectionScene* openCollection(std::array<bool, OJISAN_OUTFIT_COUNT> unlocked) {
        // Set before the scene is made, because the grid is built from these flags. A shorter list
        // such as {true} leaves the other outfits locked.
        game->outfitUnlocked = unlocked;
        return run<CollectionScene>(CollectionScene::scene());
    }

    CollectionScene* openDetail(int outfit) {
        std::array<bool, OJISAN_OUTFIT_COUNT> unlocked{};
        // With all outfits unlocked, any index from 0 to OJISAN_OUTFIT_COUNT - 1 can be shown.
        unlocked.fill(true);
        CollectionScene* collection = openCollection(unlocked);
        collection->showDetailNode(outfit);
        return collection;
    }

    void turn(engine::Button* arrow) {
        tap(arrow);
        // Lets the page finish turning; until then the arrows don't take touches.
        seconds(0.4f);
    }

    // The touched point is over the grid's first cell.
    engine::Vec2 firstCell(CollectionScene* collection) const {
        // Needs at least one button, and it is the first cell only when outfit 0 is unlocked.
        const engine::Node* cell = collection->outfitButtons.front();
        const engine::Size& size = cell->getContentSize();
        return cell->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

}  // namespace

TEST_F(CollectionSceneTest, OnlyUnlockedOutfitsAreButtonsAndLockedCellsIgnoreTouches) {
    CollectionScene* collection = openCollection({true});
    ASSERT_EQ(collection->outfitButtons.size(), 1u);
    EXPECT_EQ(collection->outfitButtons[0]->getTag(), 0);

    // The cell to the right of outfit 0 is locked: a tap there opens nothing.
    tap(collection->outfitButtons[0]);
    EXPECT_TRUE(collection->detailNode->isVisible());
    collection->hideDetailNode();
    // 290 is the distance from one column to the next, so this point is the middle of the
    // neighbouring cell.
    harness.tap(firstCell(collection) + engine::Vec2(290, 0));
    EXPECT_FALSE(collection->detailNode->isVisible());
    EXPECT_TRUE(logged("GalleryScene::galleryBtnCallback: btn 0 clicked."));
}

// The button list is packed while the tags keep the outfit numbers: with outfit 1 locked, index 1
// holds tag 2 and index 2 holds tag 3. Those two are neighbours in one row.
TEST_F(CollectionSceneTest, UnlockedOutfitsFillTheGridInOrder) {
    CollectionScene* collection = openCollection({true, false, true, true});
    ASSERT_EQ(collection->outfitButtons.size(), 3u);
    EXPECT_EQ(collection->outfitButtons[1]->getTag(), 2);
    EXPECT_EQ(collection->outfitButtons[2]->getTag(), 3);
    const engine::Vec2 second = collection->outfitButtons[1]->convertToWorldSpaceAR({});
    const engine::Vec2 third = collection->outfitButtons[2]->convertToWorldSpaceAR({});
    EXPECT_FLOAT_EQ(third.x - second.x, 290);
    EXPECT_FLOAT_EQ(second.y, third.y);
}

TEST_F(CollectionSceneTest, TheDialogShowsTheOutfitsPictureNameAndProfile) {
    CollectionScene* collection = openDetail(3);
    EXPECT_TRUE(shows(collection->detailCharaSprite, "Game/chara_03_00.png"));
    EXPECT_EQ(collection->nameLabel->getString(), OUTFIT_OJISAN_NAME[3]);
    EXPECT_EQ(collection->descLabel->getString(), OUTFIT_OJISAN_DESC[3]);
    for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line) {
        EXPECT_EQ(collection->statusTitleLabels[line]->getString(), OUTFIT_OJISAN_STATUS_TITLE[3][line]);
        EXPECT_EQ(collection->statusDescLabels[line]->getString(), OUTFIT_OJISAN_STATUS_DESC[3][line]);
    }
}

// Each label starts where the one above it ends: a first title at 270 that is 30 high puts its
// value at 240, and the next title lies below that by the value's own height. A text that wraps
// thus pushes down the rest.
TEST_F(CollectionSceneTest, ProfileLinesStackUnderEachOtherByTheirHeights) {
    CollectionScene* collection = openDetail(0);
    const auto& titles = collection->statusTitleLabels;
    const auto& values = collection->statusDescLabels;
    EXPECT_FLOAT_EQ(titles[0]->getPositionY(), 270);
    for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line) {
        EXPECT_FLOAT_EQ(values[line]->getPositionX(), 30);
        EXPECT_FLOAT_EQ(values[line]->getPositionY(),
                        titles[line]->getPositionY() - titles[line]->getContentSize().height);
        if (line > 0) {
            EXPECT_FLOAT_EQ(titles[line]->getPositionY(),
                            values[line - 1]->getPositionY() - values[line - 1]->getContentSize().height);
        }
    }
}

// Each outfit's description is set at the largest size from 30 down that keeps it within its
// page, and its profile lines at the largest from 26 down that keeps them all on it; these are
// the sizes the texts have always been fitted to on this screen.
TEST_F(CollectionSceneTest, EachProfileIsSetAtTheLargestSizeThatFitsItsPage) {
    // One entry per outfit, in outfit order. A change to a text, the font or the page height can
    // move these numbers.
    const float descriptionSizes[OJISAN_OUTFIT_COUNT] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
    const float statusSizes[OJISAN_OUTFIT_COUNT] = {26, 26, 22, 26, 22, 26, 26, 26, 26, 22};
    CollectionScene* collection = openDetail(0);
    for (int outfit = 0; outfit < OJISAN_OUTFIT_COUNT; ++outfit) {
        collection->showDetailNode(outfit);
        engine::Label* description = collection->descLabel;
        const float size = description->getFontSize();
        EXPECT_EQ(size, descriptionSizes[outfit]) << "outfit " << outfit;
        EXPECT_LE(description->getContentSize().height, 270) << "outfit " << outfit;
        // A description at 30 is at the upper limit and has nothing larger to try. For a smaller
        // one, a size one larger must overflow the 270 of height, which proves that the fit is not
        // too cautious; the size is then put back.
        if (size < 30) {
            description->setFontSize(size + 1);
            EXPECT_GT(description->getContentSize().height, 270) << "outfit " << outfit << " fits a size larger";
            description->setFontSize(size);
        }
        const engine::Label* lastValue = collection->statusDescLabels.back();
        EXPECT_EQ(lastValue->getFontSize(), statusSizes[outfit]) << "outfit " << outfit;
        // Positions count upwards from the page's bottom, so the last value's lower edge must not
        // be below 0.
        EXPECT_GE(lastValue->getPositionY() - lastValue->getContentSize().height, 0) << "outfit " << outfit;
        for (int line = 0; line < OUTFIT_STATUS_ROWS; ++line) {
            EXPECT_EQ(collection->statusTitleLabels[line]->getFontSize(), statusSizes[outfit]);
            EXPECT_EQ(collection->statusDescLabels[line]->getFontSize(), statusSizes[outfit]);
        }
    }
}

// With two pages, each end hides the arrow that would lead beyond it: page 0 has only the right
// arrow and page 1 only the left.
TEST_F(CollectionSceneTest, TheDialogOpensOnItsFirstPageAndTheArrowsFollowThePage) {
    CollectionScene* collection = openDetail(1);
    EXPECT_EQ(collection->currentPage, 0);
    EXPECT_FALSE(collection->leftArrowButton->isVisible());
    EXPECT_TRUE(collection->rightArrowButton->isVisible());

    turn(collection->rightArrowButton);
    EXPECT_EQ(collection->currentPage, 1);
    EXPECT_EQ(collection->pageView->getCurrentPageIndex(), 1);
    EXPECT_TRUE(collection->leftArrowButton->isVisible());
    EXPECT_FALSE(collection->rightArrowButton->isVisible());

    // Closed on page 1, opened again: page 0.
    collection->hideDetailNode();
    collection->showDetailNode(2);
    EXPECT_EQ(collection->currentPage, 0);
    EXPECT_EQ(collection->pageView->getCurrentPageIndex(), 0);
    EXPECT_TRUE(collection->rightArrowButton->isVisible());
}

TEST_F(CollectionSceneTest, AnArrowPressWhileThePageTurnsDoesNothing) {
    CollectionScene* collection = openDetail(1);
    // A plain tap and not turn(), so that the checks run while the page is still moving.
    tap(collection->rightArrowButton);
    EXPECT_FALSE(collection->leftArrowButton->isTouchEnabled());
    EXPECT_FALSE(collection->pageView->isTouchEnabled());
    seconds(0.1f);
    tap(collection->leftArrowButton);  // shown already, but without touch
    // Together with the 0.1 above this gives half a second, longer than a turn takes. Had the left
    // arrow reacted, the page would be 0 again.
    seconds(0.4f);
    EXPECT_EQ(collection->currentPage, 1);
    EXPECT_TRUE(collection->leftArrowButton->isTouchEnabled());
}

TEST_F(CollectionSceneTest, WhileTheDialogIsOpenNeitherTheGridNorTheMenuReact) {
    CollectionScene* collection = openCollection({true, true});
    tap(collection->outfitButtons[0]);
    ASSERT_TRUE(collection->detailNode->isVisible());
    EXPECT_FALSE(collection->scrollView->isTouchEnabled());

    // The same tap is made twice in this test: here the open dialog must hold it back, and after
    // the dialog is closed it has to lead to the title.
    tap(collection->homeButton);
    seconds(0.5f);
    EXPECT_EQ(shownScene(), "CollectionScene");

    collection->closeBtnCallback(nullptr);
    EXPECT_FALSE(collection->detailNode->isVisible());
    tap(collection->outfitButtons[1]);
    EXPECT_TRUE(collection->detailNode->isVisible());
    EXPECT_EQ(collection->nameLabel->getString(), OUTFIT_OJISAN_NAME[1]);
    collection->hideDetailNode();
    tap(collection->homeButton);
    seconds(0.4f);
    EXPECT_EQ(shownScene(), "TitleScene");
}

// The arrows tell where more cells lie: at the top there is nothing above, so only the lower one
// shows.
TEST_F(CollectionSceneTest, TheGridStartsAtItsTop) {
    CollectionScene* collection = openCollection({true});
    EXPECT_FALSE(collection->upArrowSprite->isVisible());
    EXPECT_TRUE(collection->downArrowSprite->isVisible());
}

TEST_F(CollectionSceneTest, SharingGoesAheadEvenWhenTheCaptureFails) {
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // when load() reads it.
    std::ofstream(data.path() + "config.json") << R"({"gamePageUrl": "https://wig.example/play"})";
    Configuration::load();
    RecordingPlatform platform;
    CollectionScene* collection = openDetail(0);
    collection->shareBtnCallback(nullptr);
    // Pressing the button only asks for a capture, which is made with the next frame; the platform
    // hears of the share after that.
    EXPECT_TRUE(platform.take().empty()) << "the share waits for the capture";
    harness.step();
    // Nothing is drawn in logic-only mode, so nothing could be captured.
    const std::string capture = data.path() + "captureScene.png";
    EXPECT_FALSE(std::filesystem::exists(capture));
    // The share details go out before the dialog is requested. The capture's path is passed on
    // even though no such file exists.
    EXPECT_EQ(platform.take(), (std::vector<std::string>{"setGameShareInfo|" + LocalizedString("APP_NAME", "ERROR") +
                                                             "|" + LocalizedString("SHARE_DESC_COLLECTION", "ERROR") +
                                                             "|https://wig.example/play|" + capture,
                                                         "showGameShareTwitter"}));
}
