#pragma once
// When and with which words the daily reminder is planned each time the game is left: the
// next 21:00 Japan time, whatever the device's time zone.

constexpr char REMINDER_TAG[] = "DAILY_2100";
constexpr int REMINDER_REPEAT_MINUTES = 1440;

// Minutes from the given UTC hour and minute to the next 21:00 Japan time (UTC+9); at 21:00
// itself that is the next day's, never 0.
int reminderDelayMinutes(int utcHour, int utcMinute);

// One of the three reminder texts, picked by a non-negative random draw.
const char* reminderMessage(long randomDraw);
