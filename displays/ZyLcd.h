// The LCD number and the digital clock: seven-segment displays drawn from
// built-in glyph strips.
#pragma once

#include "displays/ZyClock.h"
#include "displays/ZyNum.h"
