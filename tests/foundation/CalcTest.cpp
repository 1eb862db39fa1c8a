/*
 * Pins the integer helpers with fixed inputs and results; no test leaves state for the next. The
 * first tests cover comparing and clamping, the middle ones the percentage functions with their
 * truncation, 64-bit products and zero divisors, and the last one rectangle measures that count
 * both edges. Where a loop runs many cases, the failure message names the inputs.
 */
#include <gtest/gtest.h>

#include <climits>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {
namespace {

TEST(ZyCalc, MinMaxAndInRange) {
  EXPECT_EQ(MinIntVal(3, -7), -7);
  EXPECT_EQ(MaxIntVal(3, -7), 3);
  EXPECT_TRUE(InRange(5, 5, 5));
  // The bounds are not reordered: 4 lies between 3 and 5, yet it fails both 4 >= 5 and 4 <= 3.
  EXPECT_FALSE(InRange(4, 5, 3));
  EXPECT_TRUE(InRange(INT_MIN, INT_MIN, INT_MAX));
  EXPECT_FALSE(InRange(6, 1, 5));
}

TEST(ZyCalc, AdjustRangeClampsAndPrefersMinWhenBoundsAreCrossed) {
  struct Case {
    int value, min, max, expected;
  } cases[] = {
      {-5, 0, 10, 0},
      {15, 0, 10, 10},
      {7, 0, 10, 7},
      {0, 0, 10, 0},
      {10, 0, 10, 10},
      // Min > Max: below Min goes to Min; at or above Min (and above Max) to Max.
      {2, 5, 3, 5},
      {5, 5, 3, 3},
      {9, 5, 3, 3},
  };
  for (const Case& c : cases) {
    int v = c.value;
    AdjustRange(v, c.min, c.max);
    EXPECT_EQ(v, c.expected) << c.value << " in " << c.min << ".." << c.max;
  }
}

TEST(ZyCalc, PercentageTables) {
  struct Case {
    int a, b, expected;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{123, 0, 0}, Case{-9, 0, 0}, Case{1, 3, 33}, Case{2, 3, 66},
                        Case{50, 200, 25}, Case{-1, 3, -33}})
    EXPECT_EQ(SolveForY(c.a, c.b), c.expected) << "SolveForY(" << c.a << ", " << c.b << ")";
  // The quotient is truncated toward zero: 50 * 3 / 100 is 1.5 and gives 1, and -50 gives -1, not
  // -2.
  for (const Case& c : {Case{5, 100, 5}, Case{5, 20, 1}, Case{50, 3, 1}, Case{100, 250, 250}, Case{0, 77, 0},
                        Case{-50, 3, -1}})
    EXPECT_EQ(SolveForX(c.a, c.b), c.expected) << "SolveForX(" << c.a << ", " << c.b << ")";
  for (const Case& c : {Case{21, 5, 420}, Case{1, 3, 33}, Case{-1, 3, -33}, Case{7, -2, -350}})
    EXPECT_EQ(Percent(c.a, c.b), c.expected) << "Percent(" << c.a << ", " << c.b << ")";
}

TEST(ZyCalc, ProductsAreFormedInSixtyFourBits) {
  // 2e9 * 100 overflows 32 bits; the quotient fits again.
  EXPECT_EQ(SolveForY(2000000000, 2000000000), 100);
  EXPECT_EQ(Percent(INT_MAX, INT_MAX), 100);
  EXPECT_EQ(SolveForX(INT_MAX, INT_MAX), static_cast<int>(static_cast<long long>(INT_MAX) * INT_MAX / 100));
  EXPECT_EQ(SolveForX(100, INT_MIN), INT_MIN);
  // A quotient beyond 32 bits keeps its low 32 bits.
  const long long q = static_cast<long long>(INT_MAX) * 100;
  EXPECT_EQ(SolveForY(INT_MAX, 1), static_cast<int>(static_cast<unsigned>(q)));
  // INT_MIN * 100 / -1 is 214748364800, exactly 50 * 2^32, so the low 32 bits are 0.
  EXPECT_EQ(Percent(INT_MIN, -1),
            static_cast<int>(static_cast<unsigned>(-(static_cast<long long>(INT_MIN) * 100))));
}

// A zero second argument throws here, while SolveForY returns 0 for it.
TEST(ZyCalc, PercentOfZeroWholeRaisesDivisionByZero) {
  EXPECT_THROW(Percent(5, 0), EDivByZero);
  EXPECT_THROW(Percent(0, 0), EDivByZero);
}

TEST(ZyCalc, InclusiveRectMeasuresAndSwap) {
  EXPECT_EQ(RectWidth(TRect(10, 10, 10, 10)), 1);
  EXPECT_EQ(RectHeight(TRect(10, 10, 10, 10)), 1);
  EXPECT_EQ(RectWidth(TRect(2, 0, 9, 4)), 8);
  EXPECT_EQ(RectHeight(TRect(0, 3, 9, 4)), 2);
  EXPECT_EQ(SwapRect(TRect(0, 0, 9, 4)), TRect(0, 0, 5, 10));
  // Inclusive width 3 and height 17 trade places; each far edge is the origin plus the measure,
  // without subtracting 1.
  EXPECT_EQ(SwapRect(TRect(3, 4, 5, 20)), TRect(3, 4, 3 + 17, 4 + 3));
}

}  // namespace
}  // namespace zuvovez
