/*
 * Drives controls with scripted input and reads back what their window shows, both through
 * Headless(). Each input function passes its point through ToScreen, which rejects a null control
 * before anything is queued. Reading goes the other way: the control's origin is mapped to a place
 * in its form's window and the pixels are copied from there, so events must have been delivered
 * and painting done before a capture can show their effect.
 */
#include "zuvovez/host/platform/TestInput.h"

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {

namespace {

TPoint ToScreen(TControl* control, TPoint client) {
  if (!control) throw EInvalidOperation("No control to send input to");
  return control->ClientToScreen(client);
}

}  // namespace

void MouseMoveAt(TControl* control, TPoint client, TShiftState shift) {
  Headless().MouseMove(ToScreen(control, client), shift);
}

void MouseDownAt(TControl* control, TPoint client, TMouseButton button, TShiftState shift, int clickCount) {
  Headless().MouseDown(ToScreen(control, client), button, shift, clickCount);
}

void MouseUpAt(TControl* control, TPoint client, TMouseButton button, TShiftState shift) {
  Headless().MouseUp(ToScreen(control, client), button, shift);
}

void ClickAt(TControl* control, TPoint client, TMouseButton button, TShiftState shift) {
  Headless().Click(ToScreen(control, client), button, shift);
}

void DoubleClickAt(TControl* control, TPoint client, TMouseButton button, TShiftState shift) {
  Headless().DoubleClick(ToScreen(control, client), button, shift);
}

void MouseWheelAt(TControl* control, TPoint client, int wheelDelta, TShiftState shift) {
  Headless().MouseWheel(ToScreen(control, client), wheelDelta, shift);
}

// Prefixes are taken off in a loop, so they may come in any order, and the match is case
// sensitive. "Ctrl+Shift+a" adds ssCtrl and ssShift and returns 'A'. Flags are only added to
// shift, even when the rest of the name is unknown and the result is 0, so the caller must start
// from a clean set.
std::uint16_t KeyByName(std::string name, TShiftState& shift) {
  for (;;) {
    if (name.rfind("Ctrl+", 0) == 0) {
      shift.Include(ssCtrl);
      name.erase(0, 5);
    } else if (name.rfind("Shift+", 0) == 0) {
      shift.Include(ssShift);
      name.erase(0, 6);
    } else if (name.rfind("Alt+", 0) == 0) {
      shift.Include(ssAlt);
      name.erase(0, 4);
    } else {
      break;
    }
  }
  const struct {
    const char* Name;
    std::uint16_t Key;
  } keys[] = {{"Left", VK_LEFT},     {"Right", VK_RIGHT},    {"Up", VK_UP},         {"Down", VK_DOWN},
              {"Tab", VK_TAB},       {"Home", VK_HOME},      {"End", VK_END},       {"PageUp", VK_PRIOR},
              {"PageDown", VK_NEXT}, {"Space", VK_SPACE},    {"Return", VK_RETURN}, {"Escape", VK_ESCAPE},
              {"Delete", VK_DELETE}, {"BackSpace", VK_BACK}, {"F9", VK_F9}};
  for (const auto& k : keys)
    if (name == k.Name) return k.Key;
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return static_cast<std::uint16_t>(name[0]);
  // A small letter gives the same key as its capital and does not add ssShift.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<std::uint16_t>(name[0] - 'a' + 'A');
  return 0;
}

void ControlToBitmap(TControl* control, TBitmap& bitmap) {
  if (!control) throw EInvalidOperation("No control to read");
  TForm* form = control->ParentForm();
  THeadlessWindowSystem& ws = Headless();
  // A control without a form and a form without a window both leave info null, so the one check
  // below covers the two cases.
  const auto* info = form ? ws.Window(form->WindowId()) : nullptr;
  if (!info) throw EInvalidOperation("The control " + control->Name() + " is on no window");
  const TPoint origin = control->ClientToScreen({0, 0});
  // WindowPixel is given positions inside the window, so the window's screen position is taken
  // off: an origin at screen X 130 in a window at Left 100 gives x0 = 30.
  const int x0 = origin.X - info->Params.Bounds.Left;
  const int y0 = origin.Y - info->Params.Bounds.Top;
  const int w = control->ClientWidth();
  const int h = control->ClientHeight();
  bitmap.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    TPixel* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) row[x] = ws.WindowPixel(form->WindowId(), x0 + x, y0 + y);
  }
}

void SaveControlPng(TControl* control, const std::string& path) {
  TBitmap bmp;
  ControlToBitmap(control, bmp);
  bmp.SaveToFile(path);
}

}  // namespace zuvovez
