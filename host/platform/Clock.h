// The current time, read from the window system's clock so that the
// headless backend's virtual clock drives clocks and stopwatches in tests.
#pragma once

#include <cstdint>

#include "zuvovez/host/core/DateTime.h"

namespace zuvovez {

// Date and time of day now.
TDateTime Now();
// The time of day only (the fraction of Now).
TDateTime Time();
// Today's date only (the whole days of Now).
TDateTime Date();
// Milliseconds of the monotonic clock.
std::int64_t GetTickCount();

}  // namespace zuvovez
