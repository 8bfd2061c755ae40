#include "GameEngine/OnwardButtons.h"

#include <utility>

namespace OnwardButtons {

namespace {
Presser& installed() {
    static Presser presser;
    return presser;
}
}  // namespace

void setPresser(Presser presser) { installed() = std::move(presser); }

void offer(engine::Widget* button, float readyAfter) {
    if (button && installed()) installed()(button, readyAfter);
}

}  // namespace OnwardButtons
