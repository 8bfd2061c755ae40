/*
 * Presses buttons by scheduling taps on the button itself, and hands that presser to OnwardButtons
 * or takes it away again.
 */
#include "autoplay/ButtonPress.h"

#include "GameEngine/OfferedButtons.h"
#include "GameEngine/OnwardButtons.h"
#include "engine/ui/widget.h"

namespace {
// Apart from the mouse and real fingers, which start at 0.
constexpr int AUTOPLAY_TOUCH_ID = 100;
constexpr float PRESS_INTERVAL = 1.0f;
}  // namespace

namespace ButtonPress {

void press(engine::Widget* button, float delay) {
    const auto tap = [button](float) { tapAtCentre(button, AUTOPLAY_TOUCH_ID); };
    button->scheduleOnce(
        [button, tap](float dt) {
            // The first tap is made here and the repeats follow an interval later: a delay of 2
            // taps at 2, 3, 4 seconds.
            tap(dt);
            button->schedule(tap, PRESS_INTERVAL, "autoplay_press_again");
        },
        delay, "autoplay_press");
}

void pressOfferedButtons(bool enabled) {
    OnwardButtons::setPresser(enabled ? OnwardButtons::Presser(press) : OnwardButtons::Presser());
}

}  // namespace ButtonPress
