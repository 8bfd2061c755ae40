/*
 * Both functions share one OfferedButtons object, made on first use, so buttons offered by
 * different screens meet there.
 */
#include "GameEngine/BackButtons.h"

#include "GameEngine/OfferedButtons.h"

namespace BackButtons {

namespace {
OfferedButtons& offered() {
    static OfferedButtons buttons;
    return buttons;
}
}  // namespace

void offer(engine::Widget* button) { offered().add(button); }

engine::Widget* onScreen() { return offered().onScreen(); }

}  // namespace BackButtons
