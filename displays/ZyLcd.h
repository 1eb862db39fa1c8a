// The LCD number and the digital clock: seven-segment displays drawn from
// built-in glyph strips.
#pragma once

#include "zuvovez/displays/ZyClock.h"
#include "zuvovez/displays/ZyNum.h"
