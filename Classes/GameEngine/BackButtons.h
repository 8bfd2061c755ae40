#pragma once
// The button that takes the player back from a screen (the menu button of a stage or a menu
// screen, the menu button of a result panel). Screens offer it here as they build it; the
// desktop's Escape key and a gamepad's B press the one on screen.
namespace engine {
class Widget;
}

namespace BackButtons {

void offer(engine::Widget* button);
// The back button offered last that is on screen now, or null.
engine::Widget* onScreen();

}  // namespace BackButtons
