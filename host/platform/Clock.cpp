/*
 * Splits the window system's wall clock into whole days and a fraction of a day.
 */
#include "zuvovez/host/platform/Clock.h"

#include <cmath>

#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

TDateTime Now() {
  return WindowSystem().Now();
}

TDateTime Time() {
  const double now = Now();
  // The fraction is positive before day zero too: -1.25 gives 0.25.
  return std::fabs(now - std::trunc(now));
}

TDateTime Date() {
  return std::trunc(Now());
}

std::int64_t GetTickCount() {
  return WindowSystem().MonotonicMs();
}

}  // namespace zuvovez
