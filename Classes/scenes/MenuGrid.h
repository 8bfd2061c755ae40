#pragma once
// The scrolling grid of the stage select and collection screens: a vertical scroll view
// between 150 units below the top and 200 above the bottom of the screen, 640 wide, holding
// rows of equal cells filled top down and left to right, and an arrow above and below it that
// tell whether more of the grid lies that way.
#include <functional>

#include "engine/base/geometry.h"
#include "engine/ui/scroll_view.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

struct MenuGridShape {
    int count;
    int columns;
    engine::Size cell;
};

// The cell content of an index, placed at the middle of its cell; null leaves the cell empty.
using MenuGridCellFactory = std::function<engine::Node*(int index)>;

// The scroll view, bounce on and no scroll bar, at (C.x, 200) anchored at its bottom middle.
// Its content is the rows' height plus 10, or the visible height when that is taller (the rows
// then stay at the top).
engine::ScrollView* createMenuGrid(const MenuGridShape& shape, const MenuGridCellFactory& makeCell);

// The two arrows, on the layer at z 3000: the up arrow 40 above the grid, hidden (the grid
// starts at its top); the down arrow 40 below it, shown.
void addMenuGridArrows(engine::Node* layer, const engine::ScrollView* grid,
                       engine::Sprite*& upArrow, engine::Sprite*& downArrow);

// Arriving or bouncing at an end hides that end's arrow; scrolling shows both.
void updateMenuGridArrows(engine::ScrollView::EventType event, engine::Sprite* upArrow,
                          engine::Sprite* downArrow);
