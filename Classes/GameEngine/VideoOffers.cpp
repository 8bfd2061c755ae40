/*
 * Holds one taker and calls it synchronously for each offer; a null button or an empty taker drops
 * it.
 */
#include "GameEngine/VideoOffers.h"

#include <utility>

namespace VideoOffers {

namespace {
Taker& installed() {
    static Taker taker;
    return taker;
}
}  // namespace

void setTaker(Taker taker) { installed() = std::move(taker); }

void offer(engine::Widget* button, Step step, float readyAfter) {
    if (button && installed()) installed()(button, step, readyAfter);
}

}  // namespace VideoOffers
