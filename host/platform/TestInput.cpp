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

void ControlToBitmap(TControl* control, TBitmap& bitmap) {
  if (!control) throw EInvalidOperation("No control to read");
  TForm* form = control->ParentForm();
  THeadlessWindowSystem& ws = Headless();
  const auto* info = form ? ws.Window(form->WindowId()) : nullptr;
  if (!info) throw EInvalidOperation("The control " + control->Name() + " is on no window");
  const TPoint origin = control->ClientToScreen({0, 0});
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
