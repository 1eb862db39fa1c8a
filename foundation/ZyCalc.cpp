#include "zuvovez/foundation/ZyCalc.h"

#include <cstdint>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

// The low 32 bits of a 64-bit value, as a signed integer (two's complement
// wrap-around, without undefined behaviour).
int Low32(std::int64_t v) {
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Two's complement addition that wraps instead of overflowing; rectangle
// measures of extreme coordinates wrap as 32-bit arithmetic does.
int WrapAdd(int a, int b) {
  return Low32(std::int64_t{a} + b);
}
int WrapSub(int a, int b) {
  return Low32(std::int64_t{a} - b);
}

}  // namespace

int MinIntVal(int a, int b) {
  return a < b ? a : b;
}
int MaxIntVal(int a, int b) {
  return a > b ? a : b;
}

bool InRange(int value, int min, int max) {
  return min <= value && value <= max;
}

void AdjustRange(int& value, int min, int max) {
  if (value < min)
    value = min;
  else if (value > max)
    value = max;
}

int Percent(int part, int whole) {
  if (whole == 0) throw EDivByZero("Division by zero");
  return Low32(std::int64_t{part} * 100 / whole);
}

int SolveForY(int part, int whole) {
  if (whole == 0) return 0;
  return Low32(std::int64_t{part} * 100 / whole);
}

int SolveForX(int percentage, int whole) {
  return Low32(std::int64_t{percentage} * whole / 100);
}

int RectWidth(const TRect& r) {
  return WrapAdd(WrapSub(r.Right, r.Left), 1);
}
int RectHeight(const TRect& r) {
  return WrapAdd(WrapSub(r.Bottom, r.Top), 1);
}

TRect SwapRect(const TRect& r) {
  return TRect(r.Left, r.Top, WrapAdd(r.Left, RectHeight(r)), WrapAdd(r.Top, RectWidth(r)));
}

}  // namespace zuvovez
