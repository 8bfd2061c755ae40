/*
 * Checks that the notification manager passes calls to the platform while its switch is on and
 * holds back scheduling and listing while it is off. RecordingPlatform notes each call as a text
 * with its arguments joined by "|", and take hands the notes over for comparison. The switch is
 * read from the settings when the manager starts, so a stored value must be in place before the
 * first getInstance.
 */
#include "GameEngine/NotificationManager.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_platform.h"

namespace {

class NotificationManagerTest : public GameFixture {
protected:
    RecordingPlatform platform;
};

}  // namespace

TEST_F(NotificationManagerTest, WithNoStoredSwitchSchedulingReachesThePlatform) {
    NotificationManager& notifications = *NotificationManager::getInstance();
    EXPECT_TRUE(notifications.getNotification());
    notifications.scheduleNotification("頭が寒い", "DAILY_2100", 1, 0, true, 1440);
    EXPECT_EQ(notifications.getScheduledNotifications(), "DAILY_2100 listed");
    EXPECT_EQ(platform.take(), (std::vector<std::string>{"scheduleNotification|頭が寒い|DAILY_2100|1|0|true|1440",
                                                         "getScheduledNotifications"}));
}

TEST_F(NotificationManagerTest, SwitchedOffItCancelsAllAndSchedulesNothingButStillCancels) {
    NotificationManager& notifications = *NotificationManager::getInstance();
    notifications.setNotification(false);
    notifications.scheduleNotification("m", "DAILY_2100", 1, 0, true, 1440);
    // The answer comes from the manager itself; the platform is not asked, as the recorded calls
    // below show.
    EXPECT_EQ(notifications.getScheduledNotifications(), "NotificationManager is OFF.");
    notifications.cancelNotification("DAILY_2100");
    EXPECT_EQ(platform.take(), (std::vector<std::string>{"cancelAllNotifications", "cancelNotification|DAILY_2100"}));
    EXPECT_EQ(engine::logLines(), (std::vector<std::string>{"NotificationManager: Set disable.",
                                                            "NotificationManager: Cancel all notifications."}));
    // The default is true, so a stored false would be noticed here.
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBool("KEY_NOTIF", true)) << "the switch is not stored";
}

TEST_F(NotificationManagerTest, AStoredSwitchOffIsReadAtTheStart) {
    engine::SettingsStore::getInstance()->setBool("KEY_NOTIF", false);
    NotificationManager& notifications = *NotificationManager::getInstance();
    EXPECT_FALSE(notifications.getNotification());
    notifications.scheduleNotification("m", "DAILY_2100", 1, 0, true, 1440);
    // take also empties the record, so the check after switching on sees only newer calls.
    EXPECT_TRUE(platform.take().empty());
    notifications.setNotification(true);
    EXPECT_TRUE(platform.take().empty()) << "switching on schedules nothing by itself";
}
