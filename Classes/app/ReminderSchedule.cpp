/*
 * Pure functions: the caller passes in the time and the random draw.
 */
#include "app/ReminderSchedule.h"

namespace {

constexpr int JAPAN_UTC_OFFSET_HOURS = 9;
constexpr const char* REMINDER_MESSAGES[] = {"カツラかぶせて", "頭が寒い", "おじさんさみしい"};

}  // namespace

int reminderDelayMinutes(int utcHour, int utcMinute) {
    const int hour = (utcHour + JAPAN_UTC_OFFSET_HOURS) % 24;
    if (hour <= 20) {
        return (21 - hour) * 60 - utcMinute;
    }
    // At 12:00 UTC hour is 21, giving 24 * 60 = 1440.
    return (45 - hour) * 60 - utcMinute;
}

const char* reminderMessage(long randomDraw) { return REMINDER_MESSAGES[randomDraw % 3]; }
