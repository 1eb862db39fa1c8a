// The single-lamp indicators: TZyLed (a glyph LED with a caption) and
// TZyUserLed (a rectangular lamp of any size).
#pragma once

#include "zuvovez/leds/ZyLed.h"
#include "zuvovez/leds/ZyUserLed.h"
