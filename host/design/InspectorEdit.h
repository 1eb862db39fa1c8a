// The text field the object inspector lays over the value of its selected
// row. Before the field handles a key, the inspector may take it: the keys
// that move between rows, apply and revert the text (Up, Down, Page Up and
// Down, Enter, Escape, Tab). A double click is handed to the inspector too,
// which cycles a value or opens a dialog with it.
#pragma once

#include <functional>

#include "zuvovez/host/stdctrls/Edit.h"

namespace zuvovez {

class TInspectorEdit : public TEdit {
 public:
  using TEdit::TEdit;

  // Answers true when the inspector took the key; the field then ignores it.
  std::function<bool(TKey key, TShiftState shift)> OnInspectorKey;
  // Answers true when the inspector used the double click; else the field
  // selects the word as usual.
  std::function<bool()> OnInspectorDblClick;

 protected:
  // --- Input ------------------------------------------------------------------
  void KeyDown(TKey& key, TShiftState shift) override;
  void DblClick() override;
  // Enter, Escape and Tab come to the field instead of the form's buttons
  // and its focus order.
  void WMGetDlgCode(TMessage& message) override;
};

}  // namespace zuvovez
