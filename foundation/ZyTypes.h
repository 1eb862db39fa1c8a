// The enumerations, integer ranges and the exception class that all of the
// library's components share.
#pragma once

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

// The enumerations have a fixed underlying type: a value out of range, from
// code or an integer, is then representable and a setter can refuse it
// (without one, merely holding it is undefined behaviour).

// Where a glyph stands relative to its caption (see CalcImageTextLayout).
enum TZyImageTextLayout : int { ImageLeft, ImageRight, ImageTop, ImageBottom };

// Direction of bars, gradients, scales and track bars.
enum TZyOrientation : int { voVertical, voHorizontal };

// The value names of the two shared enumerations, for the property tables
// of every component that publishes them.
const TEnumInfo& ZyImageTextLayoutInfo();
const TEnumInfo& ZyOrientationInfo();

// An inclusive integer range, as the designer and the property tables show
// it. The setters of the properties that use these ranges do not check them.
struct TZyIntRange {
  int Min;
  int Max;
  constexpr bool Contains(int value) const { return value >= Min && value <= Max; }
};

// Column and row counts (raster): 1 .. 2147483647.
using TZyColInt = int;
using TZyRowInt = int;
inline constexpr TZyIntRange kZyColIntRange{1, 2147483647};
inline constexpr TZyIntRange kZyRowIntRange{1, 2147483647};

// Time of day of the digital clock: hours 0 .. 23, minutes and seconds 0 .. 59.
using TZyHoursInt = int;
using TZyMinutesInt = int;
using TZySecondsInt = int;
inline constexpr TZyIntRange kZyHoursIntRange{0, 23};
inline constexpr TZyIntRange kZyMinutesIntRange{0, 59};
inline constexpr TZyIntRange kZySecondsIntRange{0, 59};

// The library's own exception class. Nothing in the library raises it; it is
// offered to applications that want to tell the library's errors apart.
class EZyException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zuvovez
