/*
 * Converts between calendar or clock fields and a TDateTime number. Encoding checks the fields
 * first, then counts days through a 1970-based day number or takes milliseconds as a fraction of a
 * day. Decoding and the weekday start from DateTimeToMSecs, so the date and time parts see the
 * same rounding and a time just short of midnight carries into the day.
 */
#include "zuvovez/host/core/DateTime.h"

#include <cmath>
#include <cstdio>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's
// algorithm: exact for every year, no tables).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years here start in March, which puts the leap day last; January and February therefore belong
  // to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to get the floor.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. For z = 0: era 4, doe 135080, yoe 369, doy 306 and mp 10, which
// gives 1 January, and the year 1969 + 1 = 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// 1899-12-30, the TDateTime epoch, counted from 1970-01-01.
constexpr std::int64_t kEpochUnixDays = -25569;
// Milliseconds of 0001-01-01 and of 10000-01-01 from the epoch: the range
// that can be decoded.
constexpr std::int64_t kMinDay = -693593;
constexpr std::int64_t kMaxDay = 2958465;  // 9999-12-31

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  // Subtracting the negative epoch moves the origin back to 1899: 1970-01-01 gives 0 + 25569.
  result = static_cast<double>(DaysFromCivil(year, month, day) - kEpochUnixDays);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime r = 0;
  if (!TryEncodeDate(year, month, day, r)) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Invalid date: %d-%d-%d", year, month, day);
    throw EConvertError(buf);
  }
  return r;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    return false;
  const std::int64_t ms = ((std::int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec;
  result = static_cast<double>(ms) / static_cast<double>(kMSecsPerDay);
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime r = 0;
  if (!TryEncodeTime(hour, min, sec, msec, r)) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Invalid time: %d:%d:%d.%d", hour, min, sec, msec);
    throw EConvertError(buf);
  }
  return r;
}

std::int64_t DateTimeToMSecs(TDateTime dt) {
  // Beyond the calendar's range the result saturates rather than overflow.
  constexpr double kLimit = 4.0e18;
  const double v = std::nearbyint(dt * static_cast<double>(kMSecsPerDay));
  // Written as a negated comparison so that NaN, for which every ordering test is false, also
  // returns here and never reaches the integer cast.
  if (!(v > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (v > kLimit) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(v);
}

TDateTime MSecsToDateTime(std::int64_t ms) {
  return static_cast<double>(ms) / static_cast<double>(kMSecsPerDay);
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
  // The day is the whole part after rounding to the millisecond, truncated
  // toward zero: -1.25 is 1899-12-29 at 06:00.
  const std::int64_t days = DateTimeToMSecs(dt) / kMSecsPerDay;
  // Checked before the conversion, so saturated values and NaN also end as zeros.
  if (days < kMinDay || days > kMaxDay) {
    year = month = day = 0;
    return;
  }
  CivilFromDays(days + kEpochUnixDays, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
  std::int64_t ms = DateTimeToMSecs(dt);
  // Taking the magnitude makes -1.25 decode as 06:00. The saturation in DateTimeToMSecs keeps this
  // negation from overflowing.
  if (ms < 0) ms = -ms;
  ms %= kMSecsPerDay;
  msec = static_cast<int>(ms % 1000);
  ms /= 1000;
  sec = static_cast<int>(ms % 60);
  ms /= 60;
  min = static_cast<int>(ms % 60);
  hour = static_cast<int>(ms / 60);
}

int DayOfWeek(TDateTime dt) {
  // 1899-12-30 was a Saturday (7).
  std::int64_t days = DateTimeToMSecs(dt) / kMSecsPerDay;
  // Day 0 gives 6, returned as 7. The remainder can be negative before the epoch: day -7 gives -1,
  // which becomes 6 and again 7.
  std::int64_t r = (days + 6) % 7;
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

}  // namespace zuvovez
