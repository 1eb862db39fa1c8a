#include "zuvovez/host/design/InspectorEdit.h"

#include "zuvovez/host/controls/Messages.h"

namespace zuvovez {

// --- Input -------------------------------------------------------------------------------

void TInspectorEdit::KeyDown(TKey& key, TShiftState shift) {
  if (OnInspectorKey && key != 0) {
    // The handler may move the field elsewhere, but never frees it.
    if (OnInspectorKey(key, shift)) {
      key = 0;
      return;
    }
  }
  TEdit::KeyDown(key, shift);
}

void TInspectorEdit::DblClick() {
  if (OnInspectorDblClick && OnInspectorDblClick()) return;
  TEdit::DblClick();
}

void TInspectorEdit::WMGetDlgCode(TMessage& message) {
  TEdit::WMGetDlgCode(message);
  message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

}  // namespace zuvovez
