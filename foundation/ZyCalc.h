// Integer routines the components use to clamp values, convert between a
// position and a percentage, and measure rectangles. Every product is formed
// in 64 bits, so no pair of 32-bit operands overflows; the quotient is then
// cut to its low 32 bits.
#pragma once

#include "zuvovez/host/core/Types.h"

namespace zuvovez {

int MinIntVal(int a, int b);
int MaxIntVal(int a, int b);
// True when min <= value <= max.
bool InRange(int value, int min, int max);
// Clamps value in place: below min it becomes min; otherwise above max it
// becomes max. With min > max a value below min therefore ends at min.
void AdjustRange(int& value, int min, int max);

// (part * 100) / whole, truncated toward zero. A zero whole raises
// EDivByZero; use SolveForY where a zero whole can occur.
int Percent(int part, int whole);
// The guarded percentage: 0 when whole is 0, else (part * 100) / whole.
int SolveForY(int part, int whole);
// (percentage * whole) / 100, truncated toward zero.
int SolveForX(int percentage, int whole);

// Inclusive measures: these count both edges, Right - Left + 1 and
// Bottom - Top + 1. The exclusive ones (the pixel count of a rectangle) are
// zyrect::RectWidth and zyrect::RectHeight in foundation/ZyRect.h.
int RectWidth(const TRect& r);
int RectHeight(const TRect& r);
// A rectangle at r's top-left with width and height exchanged:
// Right = Left + RectHeight(r), Bottom = Top + RectWidth(r).
TRect SwapRect(const TRect& r);

}  // namespace zuvovez
