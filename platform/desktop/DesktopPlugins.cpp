/*
 * Answers each store and review request through its listener before the request returns, and does
 * nothing when no listener is set.
 */
#include "desktop/DesktopPlugins.h"

void DesktopStore::init() {
    if (StoreListener* listener = getListener()) listener->onInitialized(true);
}

void DesktopStore::purchase(const std::string& product) {
    if (StoreListener* listener = getListener()) listener->onFailure(product, "この端末では購入できません");
}

void DesktopStore::restore() {
    if (StoreListener* listener = getListener()) listener->onRestoreComplete(false, "この端末では購入を復元できません");
}

void DesktopReview::show(bool) {
    ReviewListener* listener = getListener();
    if (listener == nullptr) return;
    // The alert is announced first, so the listener hears of a prompt before its outcome.
    listener->onDisplayAlert();
    listener->onRemindLater();
}
