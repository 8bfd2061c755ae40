/*
 * Doubles the wait at each failure, 1, 2, 4 and so on to 256, then 300 seconds, and counts it down
 * by dt.
 */
#include "GameEngine/PageRetry.h"

#include <algorithm>

void PageRetry::failed() {
    delay_ = delay_ == 0 ? FIRST_DELAY_SECONDS : std::min(delay_ * 2, LONGEST_DELAY_SECONDS);
    remaining_ = delay_;
    logged_ = delay_ == LONGEST_DELAY_SECONDS;
}

void PageRetry::loaded() { *this = PageRetry{}; }

bool PageRetry::due(float dt) {
    if (remaining_ < 0) return false;
    remaining_ -= dt;
    if (remaining_ > 0) return false;
    remaining_ = -1;
    return true;
}
