// Rows of rectangular LEDs: TZyScanner (a running light) and TZyIndicator
// (a three-zone level bar), both built on TCustomZyScanLeds.
#pragma once

#include "leds/ZyIndicator.h"
#include "leds/ZyScanLeds.h"
#include "leds/ZyScannerControl.h"
