#pragma once
// A switchable front for the platform's local notifications. The switch is read once from
// the settings store ("KEY_NOTIF", on when absent); while it is off nothing is scheduled, and
// turning it off cancels everything. Cancelling and queries always reach the platform.
#include <string>

namespace engine {
class SettingsStore;
}

class NotificationManager {
public:
    static NotificationManager* getInstance();
    static void destroyInstance();

    bool getNotification() const { return notification; }
    // For this run only: the stored switch is not written.
    void setNotification(bool enabled);

    // delay and interval in minutes.
    void scheduleNotification(const std::string& message, const std::string& key, int delay, int extra,
                              bool repeat, int interval);
    void cancelNotification(const std::string& key);
    void cancelAllNotifications();
    bool isNotificationScheduled(const std::string& key);
    std::string getScheduledNotifications();

private:
    explicit NotificationManager(engine::SettingsStore* store);

    bool notification;

    static NotificationManager* _notificationManager;
};
