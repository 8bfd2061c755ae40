/*
 * Builds a scrolling grid out of nested boxes: a vertical box of rows, each a horizontal box of
 * fixed-size cells whose content comes from the caller's factory. The arrows are placed from the
 * finished grid's position and size, so the grid has to be built and positioned first. After that
 * the caller passes on the scroll events, and these alone switch the arrows on and off.
 */
#include "scenes/MenuGrid.h"

#include <algorithm>

#include "app/Game.h"
#include "engine/scene/sprite.h"
#include "engine/ui/box.h"
#include "scenes/MenuParts.h"

namespace {

constexpr float GRID_WIDTH = 640;
constexpr float FREE_ABOVE = 150;
constexpr float FREE_BELOW = 100 + 100;
constexpr float ARROW_GAP = 40;

// The box is as wide as a full row even when the last row runs out of items, so its cells keep the
// columns of the rows above. With 3 columns and 7 items, row 2 holds only index 6 and stops at
// index 7.
engine::HBox* createRow(const MenuGridShape& shape, int row, const MenuGridCellFactory& makeCell) {
    engine::HBox* box = engine::HBox::create(
        engine::Size(shape.cell.width * float(shape.columns), shape.cell.height));
    box->setLayoutParameter({engine::LinearGravity::CENTER_HORIZONTAL, {}});
    for (int column = 0; column < shape.columns; ++column) {
        const int index = row * shape.columns + column;
        if (index >= shape.count) break;
        engine::Layout* cell = engine::Layout::create(shape.cell);
        // The cell is added to the row even without content, so a null from the factory leaves a
        // gap and the following items stay in their columns.
        if (engine::Node* content = makeCell(index)) {
            content->setPosition(shape.cell.width / 2, shape.cell.height / 2);
            cell->addChild(content);
        }
        box->addChild(cell);
    }
    return box;
}

engine::Sprite* addArrow(engine::Node* layer, float rotation, engine::Vec2 position, bool shown) {
    engine::Sprite* arrow = engine::Sprite::create("Title/btn_arrow.png");
    if (!arrow) return nullptr;
    arrow->setRotation(rotation);
    arrow->setPosition(position);
    arrow->setVisible(shown);
    layer->addChild(arrow, 3000);
    return arrow;
}

}  // namespace

engine::ScrollView* createMenuGrid(const MenuGridShape& shape, const MenuGridCellFactory& makeCell) {
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows, and no items give none. The column count must be above zero, as it is the divisor.
    const int rows = (shape.count + shape.columns - 1) / shape.columns;
    const engine::Size visible(GRID_WIDTH, Game::SCREEN_SIZE.y - FREE_ABOVE - FREE_BELOW);
    const engine::Size content(
        GRID_WIDTH, std::max(float(rows) * shape.cell.height + 10, visible.height));

    engine::ScrollView* grid = engine::ScrollView::create();
    grid->setDirection(engine::ScrollView::Direction::VERTICAL);
    grid->setContentSize(visible);
    grid->setInnerContainerSize(content);
    grid->setAnchorPoint(engine::Vec2(0.5f, 0));
    grid->setPosition(Game::SCREEN_CENTER.x, FREE_BELOW);
    grid->setBounceEnabled(true);
    grid->setScrollBarEnabled(false);
    grid->setScrollBarWidth(0);

    engine::VBox* column = engine::VBox::create(content);
    for (int row = 0; row < rows; ++row) column->addChild(createRow(shape, row, makeCell));
    grid->addChild(column);
    return grid;
}

void addMenuGridArrows(engine::Node* layer, const engine::ScrollView* grid,
                       engine::Sprite*& upArrow, engine::Sprite*& downArrow) {
    const float x = Game::SCREEN_CENTER.x;
    // This is the grid's lower edge only because createMenuGrid anchors it at its bottom; another
    // vertical anchor would shift both arrows.
    const float bottom = grid->getPositionY();
    upArrow = addArrow(layer, -90, {x, bottom + grid->getContentSize().height + ARROW_GAP}, false);
    downArrow = addArrow(layer, 90, {x, bottom - ARROW_GAP}, true);
}

void updateMenuGridArrows(engine::ScrollView::EventType event, engine::Sprite* upArrow,
                          engine::Sprite* downArrow) {
    using Event = engine::ScrollView::EventType;
    // An end event touches only its own arrow, while SCROLLING brings both back, so the last event
    // received decides what shows.
    switch (event) {
        case Event::SCROLL_TO_TOP:
        case Event::BOUNCE_TOP: showIf(upArrow, false); break;
        case Event::SCROLL_TO_BOTTOM:
        case Event::BOUNCE_BOTTOM: showIf(downArrow, false); break;
        case Event::SCROLLING:
            showIf(upArrow, true);
            showIf(downArrow, true);
            break;
        default: break;
    }
}
