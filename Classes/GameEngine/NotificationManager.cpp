/*
 * Puts one on/off switch in front of the platform's local notifications, which are reached through
 * CommonFunction. The switch is read when the single instance is made; it guards scheduling and
 * the listing, while cancelling and isNotificationScheduled ignore it.
 */
#include "GameEngine/NotificationManager.h"

#include "GameEngine/CommonFunction.h"
#include "engine/base/log.h"
#include "engine/storage/settings_store.h"

namespace {

constexpr char NOTIFICATION_SWITCH_KEY[] = "KEY_NOTIF";

}  // namespace

NotificationManager* NotificationManager::_notificationManager = nullptr;

NotificationManager* NotificationManager::getInstance() {
    // After destroyInstance the next call reads the stored switch again, so an earlier
    // setNotification is forgotten.
    if (_notificationManager == nullptr) {
        _notificationManager = new NotificationManager(engine::SettingsStore::getInstance());
    }
    return _notificationManager;
}

void NotificationManager::destroyInstance() {
    delete _notificationManager;
    _notificationManager = nullptr;
}

NotificationManager::NotificationManager(engine::SettingsStore* store)
    : notification(store->getBool(NOTIFICATION_SWITCH_KEY, true)) {}

void NotificationManager::setNotification(bool enabled) {
    engine::log("NotificationManager: Set %s.", enabled ? "enable" : "disable");
    // Switching on again does not bring the cancelled notifications back; they have to be
    // scheduled anew.
    if (!enabled) cancelAllNotifications();
    notification = enabled;
}

void NotificationManager::scheduleNotification(const std::string& message, const std::string& key, int delay,
                                               int extra, bool repeat, int interval) {
    // A request made while the switch is off is dropped, not kept for later.
    if (!notification) return;
    CommonFunction::getInstance()->scheduleNotification(message, key, delay, extra, repeat, interval);
}

void NotificationManager::cancelNotification(const std::string& key) {
    CommonFunction::getInstance()->cancelNotification(key);
}

void NotificationManager::cancelAllNotifications() {
    engine::log("NotificationManager: Cancel all notifications.");
    CommonFunction::getInstance()->cancelAllNotifications();
}

bool NotificationManager::isNotificationScheduled(const std::string& key) {
    return CommonFunction::getInstance()->isNotificationScheduled(key);
}

std::string NotificationManager::getScheduledNotifications() {
    // Callers get this sentence in place of the platform's answer.
    if (!notification) return "NotificationManager is OFF.";
    return CommonFunction::getInstance()->getScheduledNotifications();
}
