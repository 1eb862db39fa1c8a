// Calendar and clock arithmetic on TDateTime: days since 1899-12-30 as a
// double, the time of day in the fraction. Pure arithmetic; the current time
// (Now, Time, Date) comes from the window system, see host/platform/Clock.h.
#pragma once

#include <cstdint>

namespace zuvovez {

using TDateTime = double;

constexpr int kHoursPerDay = 24;
constexpr int kMinsPerDay = 24 * 60;
constexpr int kSecsPerDay = 24 * 60 * 60;
constexpr std::int64_t kMSecsPerDay = std::int64_t(kSecsPerDay) * 1000;
// Day number of 0001-01-01 counted the TDateTime way is -693593.
constexpr int kDateDelta = 693594;

bool IsLeapYear(int year);
// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Whole days for a calendar date (years 1 to 9999). The Try forms return
// false for an invalid date; the others raise EConvertError.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
// The fraction of a day for a time (hours 0..23, minutes and seconds 0..59,
// milliseconds 0..999).
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
TDateTime EncodeTime(int hour, int min, int sec, int msec);

// The date part of a TDateTime. Values outside years 1..9999 give all zeros.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
// The time-of-day part, rounded to the millisecond. Only the part within the
// day is decoded, so an elapsed time of 25 hours decodes as 1 hour; for a
// negative value the fraction's magnitude is used, as for dates before the
// epoch.
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime dt);

// Milliseconds since the epoch, rounded; and back.
std::int64_t DateTimeToMSecs(TDateTime dt);
TDateTime MSecsToDateTime(std::int64_t ms);

}  // namespace zuvovez
