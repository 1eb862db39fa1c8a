// The LED components: TZyLed (a glyph LED with a caption), TZyUserLed (a
// rectangular lamp of any size), and the rows of rectangular LEDs, TZyScanner
// (a running light) and TZyIndicator (a three-zone level bar).
#pragma once

#include "zuvovez/leds/ZyIndicator.h"
#include "zuvovez/leds/ZyLed.h"
#include "zuvovez/leds/ZyScanner.h"
#include "zuvovez/leds/ZyUserLed.h"
