/*
 * Gives a callback first refusal of keys while the list is closed, and claims Enter, Escape and
 * Tab from dialog navigation.
 */
#include "zuvovez/host/design/InspectorCombo.h"

#include "zuvovez/host/controls/Messages.h"

namespace zuvovez {

// --- Input -------------------------------------------------------------------------------

void TInspectorCombo::KeyDown(TKey& key, TShiftState shift) {
  // F4 drops the list as well, so the callback never sees it.
  const bool dropKey = key == VK_F4 || (key == VK_DOWN && shift.Contains(ssAlt));
  if (OnInspectorKey && key != 0 && !DroppedDown() && !dropKey) {
    if (OnInspectorKey(key, shift)) {
      key = 0;
      return;
    }
  }
  TComboBox::KeyDown(key, shift);
}

void TInspectorCombo::WMGetDlgCode(TMessage& message) {
  TComboBox::WMGetDlgCode(message);
  message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

}  // namespace zuvovez
