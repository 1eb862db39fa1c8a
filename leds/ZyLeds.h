// The single-lamp indicators: TZyLed (a glyph LED with a caption) and
// TZyUserLed (a rectangular lamp of any size).
#pragma once

#include "leds/ZyLed.h"
#include "leds/ZyUserLed.h"
