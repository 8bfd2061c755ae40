#include "autoplay/VideoWatch.h"

#include "GameEngine/OfferedButtons.h"
#include "GameEngine/VideoOffers.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/widget.h"

namespace {

// Apart from the mouse, real fingers and the autoplay's presses of the way on.
constexpr int VIDEO_TOUCH_ID = 101;
// A video starts at once when the network has one; a dialog still up by then got none.
constexpr float NO_VIDEO_SECONDS = 3.0f;

bool dialogOpened = false;

bool takesPress(const engine::Widget* button) { return button->isTouchEnabled() && isOnScreen(button); }

void take(engine::Widget* button, VideoOffers::Step step, float readyAfter) {
    switch (step) {
    case VideoOffers::Step::ADD:
        if (dialogOpened) return;
        // Every frame from then on until the dialog opens: the panel's buttons may wait for a
        // tutorial or a dialog first, and an interstitial over the panel takes the taps it gets.
        button->schedule(
            [button](float) {
                if (dialogOpened) {
                    button->unschedule("autoplay_add");
                } else if (takesPress(button)) {
                    tapAtCentre(button, VIDEO_TOUCH_ID);
                }
            },
            0, engine::Scheduler::REPEAT_FOREVER, readyAfter, "autoplay_add");
        break;
    case VideoOffers::Step::PLAY:
        dialogOpened = true;
        button->scheduleOnce(
            [button](float) {
                if (takesPress(button)) tapAtCentre(button, VIDEO_TOUCH_ID);
            },
            readyAfter, "autoplay_play");
        break;
    case VideoOffers::Step::CLOSE:
        button->scheduleOnce(
            [button](float) {
                if (takesPress(button)) tapAtCentre(button, VIDEO_TOUCH_ID);
            },
            readyAfter + NO_VIDEO_SECONDS, "autoplay_no_video");
        break;
    }
}

}  // namespace

namespace VideoWatch {

void watchOneVideo(bool enabled) {
    dialogOpened = false;
    VideoOffers::setTaker(enabled ? VideoOffers::Taker(take) : VideoOffers::Taker());
}

}  // namespace VideoWatch
