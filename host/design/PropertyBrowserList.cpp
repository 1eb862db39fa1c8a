#include "zuvovez/host/design/PropertyBrowserList.h"

#include "zuvovez/host/controls/Messages.h"

namespace zuvovez {

// --- Construction ------------------------------------------------------------------------

TPropertyBrowserList::TPropertyBrowserList(TComponent* owner) : TComboBox(owner) {
  // A combo box takes a second press as a plain one; this list hears double
  // clicks, so that it can hand them to the browser.
  TControlStyle style = ControlStyle();
  style.Include(csDoubleClicks);
  SetControlStyle(style);
}

// --- Input -------------------------------------------------------------------------------

void TPropertyBrowserList::KeyDown(TKey& key, TShiftState shift) {
  const bool dropKey = key == VK_F4 || (key == VK_DOWN && shift.Contains(ssAlt));
  if (OnBrowserKey && key != 0 && !DroppedDown() && !dropKey) {
    if (OnBrowserKey(key, shift)) {
      key = 0;
      return;
    }
  }
  TComboBox::KeyDown(key, shift);
}

void TPropertyBrowserList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The first press of a double click on a row's value laid this list over
  // it, so the second press lands here: it belongs to the browser, and
  // dropping the list for it would swallow the user's next click.
  if (button == mbLeft && shift.Contains(ssDouble) && !DroppedDown() && OnBrowserDblClick &&
      OnBrowserDblClick()) {
    return;
  }
  TComboBox::MouseDown(button, shift, x, y);
}

void TPropertyBrowserList::WMGetDlgCode(TMessage& message) {
  TComboBox::WMGetDlgCode(message);
  message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

}  // namespace zuvovez
