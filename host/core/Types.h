// Basic value types of the host framework: points, rectangles, rounding and
// small typed sets. Everything the library draws or measures is expressed in
// these.
#pragma once

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zuvovez {

struct TPoint {
  int X = 0;
  int Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(int x, int y) : X(x), Y(y) {}
  constexpr bool operator==(const TPoint&) const = default;
};

// An integer rectangle. It covers Left <= x < Right and Top <= y < Bottom;
// Right and Bottom are exclusive, as everywhere in the framework.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr TRect(TPoint topLeft, TPoint bottomRight)
      : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(int x, int y) {
  return {x, y};
}
constexpr TRect Rect(int l, int t, int r, int b) {
  return {l, t, r, b};
}
// The far edge of a span, saturated at the integer limits: a control placed
// near INT_MAX keeps a rectangle in order instead of wrapping around.
constexpr int SaturatedEnd(int start, int extent) {
  const std::int64_t end = std::int64_t(start) + extent;
  return end > INT32_MAX ? INT32_MAX : end < INT32_MIN ? INT32_MIN : static_cast<int>(end);
}
constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, SaturatedEnd(left, width), SaturatedEnd(top, height)};
}

// A rectangle is empty when it covers no pixel (also when inverted).
constexpr bool IsRectEmpty(const TRect& r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}
constexpr bool PtInRect(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
// Both saturate at the integer limits, like Bounds: coordinates of a
// control placed near them must not wrap around to the other end.
inline void InflateRect(TRect& r, int dx, int dy) {
  r.Left = SaturatedEnd(r.Left, -std::int64_t(dx) < INT32_MIN ? INT32_MAX : -dx);
  r.Top = SaturatedEnd(r.Top, -std::int64_t(dy) < INT32_MIN ? INT32_MAX : -dy);
  r.Right = SaturatedEnd(r.Right, dx);
  r.Bottom = SaturatedEnd(r.Bottom, dy);
}
inline void OffsetRect(TRect& r, int dx, int dy) {
  r.Left = SaturatedEnd(r.Left, dx);
  r.Top = SaturatedEnd(r.Top, dy);
  r.Right = SaturatedEnd(r.Right, dx);
  r.Bottom = SaturatedEnd(r.Bottom, dy);
}
// -v, with -INT_MIN taken as INT_MAX.
constexpr int SaturatedNegate(int v) {
  return v == INT32_MIN ? INT32_MAX : -v;
}
// Intersection of a and b into dst; returns false (and an all-zero dst) when
// they do not overlap, as the classic routine does.
inline bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (IsRectEmpty(r)) {
    dst = TRect{};
    return false;
  }
  dst = r;
  return true;
}
// Smallest rectangle holding both; empty inputs are ignored.
inline bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
  if (IsRectEmpty(a)) {
    dst = IsRectEmpty(b) ? TRect{} : b;
  } else if (IsRectEmpty(b)) {
    dst = a;
  } else {
    dst = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
  }
  return !IsRectEmpty(dst);
}

// Rounds to the nearest integer with halves going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Pixel positions throughout the library
// depend on this rule. Values beyond the int range saturate.
inline int Round(double v) {
  double r = std::nearbyint(v);                // the default rounding mode is to-nearest-even
  if (!(r > -2147483648.0)) return INT32_MIN;  // also catches NaN
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int>(r);
}
// Truncation toward zero, saturating.
inline int Trunc(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int>(v);
}

// A small typed set over an enumeration, with the operations of a Pascal set.
// E's values must lie in 0 .. N-1.
template <typename E, std::size_t N = 64>
class TSet {
 public:
  constexpr TSet() = default;
  TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  TSet& Include(E e) {
    bits_.set(static_cast<std::size_t>(e));
    return *this;
  }
  TSet& Exclude(E e) {
    bits_.reset(static_cast<std::size_t>(e));
    return *this;
  }
  bool Contains(E e) const { return bits_.test(static_cast<std::size_t>(e)); }
  bool Empty() const { return bits_.none(); }
  TSet operator+(const TSet& o) const { return TSet(bits_ | o.bits_); }
  TSet operator-(const TSet& o) const { return TSet(bits_ & ~o.bits_); }
  TSet operator*(const TSet& o) const { return TSet(bits_ & o.bits_); }
  TSet& operator+=(const TSet& o) {
    bits_ |= o.bits_;
    return *this;
  }
  TSet& operator-=(const TSet& o) {
    bits_ &= ~o.bits_;
    return *this;
  }
  bool operator==(const TSet& o) const { return bits_ == o.bits_; }
  // The set as a bit mask (bit i = value i); used by streaming.
  std::uint64_t Mask() const { return bits_.to_ullong(); }
  static TSet FromMask(std::uint64_t m) { return TSet(std::bitset<N>(m)); }

 private:
  explicit TSet(std::bitset<N> b) : bits_(b) {}
  std::bitset<N> bits_;
};

}  // namespace zuvovez
