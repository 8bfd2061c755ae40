#pragma once
// The game playing itself (--autoplay): every screen with a way on presses the button that
// leads there, as a finger would, so a headless run goes from the title through the stages
// and their result panels without anyone at the screen. Stages drag the ojisan with the
// planner; menus and panels use press() here.
namespace engine {
class Widget;
}

namespace Autoplay {

// Whether this run was started with --autoplay.
bool isEnabled();

// From `delay` seconds on, and again every second while the button is on screen, a touch goes
// down on the button's centre and lifts there in the same frame, through the ordinary touch
// dispatch. A button that takes no touch yet lets the tap through to what lies under it (a
// tutorial waiting for a tap), so the press gets there once the screen lets it.
void press(engine::Widget* button, float delay);

}  // namespace Autoplay
