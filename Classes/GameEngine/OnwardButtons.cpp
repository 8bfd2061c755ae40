/*
 * Keeps one process-wide Presser and one list of offered buttons; offer adds to the list, then
 * calls the presser if one is set.
 */
#include "GameEngine/OnwardButtons.h"

#include <utility>

#include "GameEngine/OfferedButtons.h"

namespace OnwardButtons {

namespace {
Presser& installed() {
    static Presser presser;
    return presser;
}
OfferedButtons& offered() {
    static OfferedButtons buttons;
    return buttons;
}
}  // namespace

void setPresser(Presser presser) { installed() = std::move(presser); }

void offer(engine::Widget* button, float readyAfter) {
    // A null button only clears out old entries.
    offered().add(button);
    if (button && installed()) installed()(button, readyAfter);
}

engine::Widget* onScreen() { return offered().onScreen(); }

}  // namespace OnwardButtons
