/*
 * Checks where vertical and horizontal boxes place their children, comparing positions with sums
 * worked out by hand. Y grows upwards, so a vertical box starts at its full height and counts
 * down. Each test builds a box, adds children in the order they should be laid out, then reads
 * positions back with no explicit layout call in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/scene/sprite.h"
#include "engine/ui/box.h"

using namespace engine;

namespace {

Layout* cell(Size size, LinearGravity gravity = LinearGravity::NONE, Margin margin = {}) {
    Layout* layout = Layout::create(size);
    layout->setLayoutParameter({gravity, margin});
    return layout;
}

// Compares the nodes pairwise with the expected anchor positions. The size check is an ASSERT, so
// a mismatch leaves this helper before the loop can index past the shorter list, but the calling
// test carries on.
void expectPositions(const std::vector<Node*>& nodes, const std::vector<Vec2>& positions) {
    ASSERT_EQ(nodes.size(), positions.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), positions[i].x) << "child " << i;
        EXPECT_FLOAT_EQ(nodes[i]->getPositionY(), positions[i].y) << "child " << i;
    }
}

}  // namespace

TEST(UiBox, VerticalBoxStacksFromTheTopWithMarginsAndGravity) {
    HeadlessHarness harness{{.render = false}};
    VBox* box = VBox::create(Size(600, 400));
    Layout* plain = cell(Size(100, 50), LinearGravity::NONE, {.left = 5, .top = 10});
    Layout* centred = cell(Size(200, 50), LinearGravity::CENTER_HORIZONTAL, {.top = 20});
    Layout* right = cell(Size(100, 100), LinearGravity::RIGHT, {.right = 10, .bottom = 5});
    right->setAnchorPoint(Vec2(0.5f, 0.5f));  // placed by its centre
    Layout* last = cell(Size(50, 50));
    Sprite* decoration = Sprite::create();
    decoration->setPosition(7, 7);
    for (Node* child : std::vector<Node*>{plain, centred, right, decoration, last})
        box->addChild(child);

    // Going down from 400: plain takes 10 + 50 and sits at 340, centred takes 20 + 50 and sits at
    // 270. The right cell spans 270 to 170, so its centre is at 220, and its bottom margin leaves
    // 165, which puts last at 115. The sprite keeps its own position and takes up no room, though
    // it is added before last.
    expectPositions({plain, centred, right, last, decoration},
                    {Vec2(5, 340), Vec2(200, 270), Vec2(540, 220), Vec2(0, 115), Vec2(7, 7)});

    plain->setContentSize(Size(100, 80));  // everything below moves down by 30
    expectPositions({plain, centred, right, last},
                    {Vec2(5, 310), Vec2(200, 240), Vec2(540, 190), Vec2(0, 85)});
}

TEST(UiBox, HorizontalBoxLinesUpFromTheLeftWithMarginsAndGravity) {
    HeadlessHarness harness{{.render = false}};
    HBox* box = HBox::create(Size(600, 120));
    Layout* top = cell(Size(120, 100));
    Layout* middle = cell(Size(50, 50), LinearGravity::CENTER_VERTICAL, {.left = 10, .right = 20});
    Layout* bottom = cell(Size(100, 60), LinearGravity::BOTTOM, {.bottom = 5});
    for (Node* child : std::vector<Node*>{top, middle, bottom}) box->addChild(child);
    // Horizontal margins add up along the row: 120 + 10 = 130, then 130 + 50 + 20 = 200. Without
    // gravity a cell touches the top, 120 - 100 = 20.
    expectPositions({top, middle, bottom}, {Vec2(0, 20), Vec2(130, 35), Vec2(200, 5)});
}

TEST(UiBox, GridOfRowsInAColumnPutsTheFirstCellTopLeft) {
    HeadlessHarness harness{{.render = false}};
    // Six rows of five 120x120 cells, each row centred in a 640 wide column that has 10 to spare.
    VBox* column = VBox::create(Size(640, 730));
    std::vector<Layout*> cells;
    for (int row = 0; row < 6; ++row) {
        HBox* line = HBox::create(Size(600, 120));
        line->setLayoutParameter({LinearGravity::CENTER_HORIZONTAL, {}});
        for (int c = 0; c < 5; ++c) {
            cells.push_back(Layout::create(Size(120, 120)));
            line->addChild(cells.back());
        }
        column->addChild(line);
    }
    // A cell's own position is relative to its row, so corners are compared in world space to
    // include the row's offset.
    auto cellCorner = [](Layout* c) { return c->convertToWorldSpace(Vec2()); };
    // x is (640 - 600) / 2 = 20 and y is 730 - 120 = 610; the spare 10 ends up below the last row.
    EXPECT_EQ(cellCorner(cells.front()), Vec2(20, 610));
    EXPECT_EQ(cellCorner(cells[4]), Vec2(500, 610));
    EXPECT_EQ(cellCorner(cells.back()), Vec2(500, 10));
}
