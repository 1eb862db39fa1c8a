#include <gtest/gtest.h>

#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {
namespace {

TEST(DateTime, EncodeDateKnownDays) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
  EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
}

TEST(DateTime, DateRoundTripsOverTheWholeRange) {
  for (int y : {1, 4, 100, 1600, 1899, 1900, 1970, 2000, 2024, 9999}) {
    for (int m = 1; m <= 12; ++m) {
      for (int d : {1, DaysInMonth(y, m)}) {
        // A time of day moves away from zero: before the epoch, 18:00 of a
        // day is its number minus 0.75.
        int yy, mm, dd;
        TDateTime day = EncodeDate(y, m, d);
        DecodeDate(day + (day < 0 ? -0.75 : 0.75), yy, mm, dd);
        EXPECT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);
      }
    }
  }
  int y, m, d;
  DecodeDate(-1.25, y, m, d);  // before the epoch the time counts forward from the day
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  DecodeDate(1e12, y, m, d);
  EXPECT_EQ(y + m + d, 0);
}

TEST(DateTime, TimeRoundTripsAndDecodesOnlyTheDayPart) {
  int h, mi, s, ms;
  for (int t : {0, 1, 999, 59999, 3600000 * 13 + 60000 * 7 + 1000 * 9 + 123, int(kMSecsPerDay) - 1}) {
    TDateTime dt = EncodeTime(t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000);
    DecodeTime(EncodeDate(2024, 5, 17) + dt, h, mi, s, ms);
    EXPECT_EQ(((h * 60 + mi) * 60 + s) * 1000 + ms, t);
  }
  // An elapsed time of 25 h 0 min 3 s shows as 01:00:03.
  DecodeTime(25.0 / 24 + 3.0 / kSecsPerDay, h, mi, s, ms);
  EXPECT_EQ(h * 10000 + mi * 100 + s, 10003);
  // 23:59:59.9996 rounds to the next day's midnight, not to hour 24.
  DecodeTime(1.0 - 0.0004 / kSecsPerDay, h, mi, s, ms);
  EXPECT_EQ(h + mi + s + ms, 0);
  DecodeTime(-1.25, h, mi, s, ms);
  EXPECT_EQ(h, 6);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTime, DayOfWeek) {
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);      // Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 1) + 0.9), 2);  // Monday
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);      // Sunday
}

}  // namespace
}  // namespace zuvovez
