// Rows of rectangular LEDs: TZyScanner (a running light) and TZyIndicator
// (a three-zone level bar), both built on TCustomZyScanLeds.
#pragma once

#include "zuvovez/leds/ZyIndicator.h"
#include "zuvovez/leds/ZyScanLeds.h"
#include "zuvovez/leds/ZyScannerControl.h"
