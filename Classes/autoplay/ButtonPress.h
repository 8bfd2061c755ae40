#pragma once
// The autoplay on the screens between stages: every button a screen offers as the way on
// (GameEngine/OnwardButtons.h) is pressed as a finger would, so a headless run goes from the
// title through the stages and their result panels without anyone at the screen. Stages drag
// the ojisan with the planner instead.
namespace engine {
class Widget;
}

namespace ButtonPress {

// From `delay` seconds on, and again every second while the button is on screen, a touch goes
// down on the button's centre and lifts there in the same frame, through the ordinary touch
// dispatch. A button that takes no touch yet lets the tap through to what lies under it (a
// tutorial waiting for a tap), so the press gets there once the screen lets it.
void press(engine::Widget* button, float delay);

// Presses every button the screens offer from now on, or (false) none.
void pressOfferedButtons(bool enabled);

}  // namespace ButtonPress
