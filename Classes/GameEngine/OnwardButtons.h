#pragma once
// The button that takes the player on from a screen (start on the title, next and retry on the
// result panels). Screens offer it here once it is on screen; whoever plays in the player's
// place (the autoplay, installed at start-up) may press it. With nobody installed an offer is
// only kept for onScreen().
#include <functional>

namespace engine {
class Widget;
}

namespace OnwardButtons {

// Called with the button and the seconds after which it takes a press.
using Presser = std::function<void(engine::Widget* button, float readyAfter)>;

void setPresser(Presser presser);
void offer(engine::Widget* button, float readyAfter);
// The button offered last that is on screen now, or null: what the desktop's Enter key and a
// gamepad's A press.
engine::Widget* onScreen();

}  // namespace OnwardButtons
