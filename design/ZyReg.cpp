/*
 * Lists the library's component classes by name for the designer, 18 on the first palette page and
 * 16 on the second. The names are plain strings, so a misspelt one still compiles and shows up
 * only when Register runs.
 */
#include "zuvovez/design/ZyReg.h"

#include "zuvovez/host/design/ComponentPalette.h"

namespace zuvovez::ZyReg {

void Register() {
  RegisterComponents(kZyLumisetPage,
                     {"TZyAnalogClock", "TZyArrow", "TZyBlotter", "TZyCalendar", "TZyCheckLed", "TZyGauge",
                      "TZyGradient", "TZyJoypad", "TZyNum", "TZyClock", "TZyLed", "TZyLights", "TZyMatrix",
                      "TZyRaster", "TZyScanner", "TZyIndicator", "TZySpectrum", "TZyTracker"});
  RegisterComponents(kZyAdditionalPage,
                     {"TZyBorder", "TZyDigit", "TZyImageLed", "TZyLabel", "TZyMeter", "TZyMediaButton",
                      "TZyNavigator", "TZyScale", "TZyScope", "TZyShadowButton", "TZySpinner", "TZySwitch",
                      "TZyTrackBar", "TZyTrayIcon", "TZyUserLed", "TZyProgressBar"});
}

}  // namespace zuvovez::ZyReg
