// Input at control coordinates and pixels of a control, on the headless
// backend: the point is taken in the control's client coordinates, turned
// into screen coordinates with ClientToScreen, and injected as the user
// would cause it. The events are queued; ProcessMessages (or AdvanceClock)
// delivers them.
#pragma once

#include <cstdint>
#include <string>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/platform/Input.h"

namespace zuvovez {

class TBitmap;
class TControl;

void MouseMoveAt(TControl* control, TPoint client, TShiftState shift = {});
void MouseDownAt(TControl* control, TPoint client, TMouseButton button = mbLeft, TShiftState shift = {},
                 int clickCount = 1);
void MouseUpAt(TControl* control, TPoint client, TMouseButton button = mbLeft, TShiftState shift = {});
void ClickAt(TControl* control, TPoint client, TMouseButton button = mbLeft, TShiftState shift = {});
void DoubleClickAt(TControl* control, TPoint client, TMouseButton button = mbLeft, TShiftState shift = {});
void MouseWheelAt(TControl* control, TPoint client, int wheelDelta, TShiftState shift = {});

// The virtual key a script names ("Left", "PageDown", "Return", "Delete",
// "F9", a letter or a digit), with "Ctrl+", "Shift+" and "Alt+" in front
// added to shift; 0 when the name is unknown. Tools that take scripted
// input on their command line read keys with it.
std::uint16_t KeyByName(std::string name, TShiftState& shift);

// What is on screen of a control's client area (from its form's window),
// as a bitmap or a PNG file. EInvalidOperation when the control is on no
// form with a window.
void ControlToBitmap(TControl* control, TBitmap& bitmap);
void SaveControlPng(TControl* control, const std::string& path);

}  // namespace zuvovez
