#include <gtest/gtest.h>

#include <climits>

#include "zuvovez/host/core/Types.h"

namespace zuvovez {
namespace {

// A rectangle placed near the integer limits keeps its far edges in order:
// they stop at the limit instead of wrapping around to the other end.
TEST(TypesTest, BoundsSaturatesAtTheIntegerLimits) {
  struct {
    int left, top, width, height;
    TRect expected;
  } cases[] = {
      {10, 20, 30, 40, {10, 20, 40, 60}},
      {INT_MAX - 5, 0, 10, 10, {INT_MAX - 5, 0, INT_MAX, 10}},
      {0, INT_MAX, 10, INT_MAX, {0, INT_MAX, 10, INT_MAX}},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
      {INT_MIN, INT_MIN, -1, INT_MIN, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
      {INT_MIN, 0, INT_MAX, 1, {INT_MIN, 0, -1, 1}},
  };
  for (const auto& c : cases) {
    const TRect r = Bounds(c.left, c.top, c.width, c.height);
    EXPECT_EQ(r, c.expected) << c.left << "," << c.top << " " << c.width << " x " << c.height;
    EXPECT_LE(r.Left, r.Right);
  }
}

}  // namespace
}  // namespace zuvovez
