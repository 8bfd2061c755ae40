#pragma once
// The reward video's offer on the success panel, one button at a time: the add button that
// opens the video dialog, the dialog's play button, and its close button for when no video
// comes. The panel and the dialog offer each button as it comes on screen; whoever plays in the
// player's place (the autoplay, installed at start-up) may take the offer. With nobody
// installed an offer does nothing.
#include <functional>

namespace engine {
class Widget;
}

namespace VideoOffers {

enum class Step { ADD, PLAY, CLOSE };

// Called with the button, which step it is, and the seconds after which it takes a press.
using Taker = std::function<void(engine::Widget* button, Step step, float readyAfter)>;

void setTaker(Taker taker);
void offer(engine::Widget* button, Step step, float readyAfter);

}  // namespace VideoOffers
