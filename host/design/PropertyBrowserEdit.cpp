#include "zuvovez/host/design/PropertyBrowserEdit.h"

#include "zuvovez/host/controls/Messages.h"

namespace zuvovez {

// --- Input -------------------------------------------------------------------------------

void TPropertyBrowserEdit::KeyDown(TKey& key, TShiftState shift) {
  if (OnBrowserKey && key != 0) {
    // The handler may move the field elsewhere, but never frees it.
    if (OnBrowserKey(key, shift)) {
      key = 0;
      return;
    }
  }
  TEdit::KeyDown(key, shift);
}

void TPropertyBrowserEdit::DblClick() {
  if (OnBrowserDblClick && OnBrowserDblClick()) return;
  TEdit::DblClick();
}

void TPropertyBrowserEdit::WMGetDlgCode(TMessage& message) {
  TEdit::WMGetDlgCode(message);
  message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

}  // namespace zuvovez
