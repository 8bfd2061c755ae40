#pragma once
// How a box layout places one widget: its margins and where it sits across the box's direction.
namespace engine {

struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Across a vertical box: NONE and LEFT mean the left edge, RIGHT the right edge,
// CENTER_HORIZONTAL the middle. Across a horizontal box: NONE and TOP mean the top edge, BOTTOM
// the bottom edge, CENTER_VERTICAL the middle. A gravity of the other direction counts as NONE.
enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

struct LinearLayoutParameter {
    LinearGravity gravity = LinearGravity::NONE;
    Margin margin;
};

}  // namespace engine
