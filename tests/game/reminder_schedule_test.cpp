/*
 * Checks the minutes left until the next 21:00 in Japan, worked out from a UTC time, and the
 * choice among three messages by a drawn number.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ReminderSchedule.h"

// The target is 12:00 UTC, minute 720. At 14:30, minute 870, it has passed, so a day is added: 720
// - 870 + 1440 = 1290.
TEST(ReminderSchedule, DelayRunsToTheNextNinePmInJapan) {
    struct Case { int utcHour; int utcMinute; int minutes; };
    // Japan time is UTC+9: 11:59 UTC is 20:59 there.
    const Case cases[] = {
        {11, 59, 1},     // 20:59 in Japan
        {11, 0, 60},     // 20:00
        {12, 0, 1440},   // 21:00: the next day's, never now
        {14, 30, 1290},  // 23:30
        {15, 0, 1260},   // 00:00
        {0, 0, 720},     // 09:00
        {12, 1, 1439},   // 21:01
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reminderDelayMinutes(c.utcHour, c.utcMinute), c.minutes)
            << c.utcHour << ":" << c.utcMinute << " UTC";
    }
}

// The draws 0, 4 and 5 leave the remainders 0, 1 and 2, one for each message.
TEST(ReminderSchedule, MessageFollowsTheDrawModuloThree) {
    EXPECT_EQ(std::string(reminderMessage(0)), "カツラかぶせて");
    EXPECT_EQ(std::string(reminderMessage(4)), "頭が寒い");
    EXPECT_EQ(std::string(reminderMessage(5)), "おじさんさみしい");
}
