// The text field the property browser lays over the value of its selected
// row. Before the field handles a key, the browser may take it: the keys
// that move between rows, apply and revert the text (Up, Down, Page Up and
// Down, Enter, Escape, Tab). A double click is handed to the browser too,
// which cycles a value or opens a dialog with it.
#pragma once

#include <functional>

#include "zuvovez/host/stdctrls/Edit.h"

namespace zuvovez {

class TPropertyBrowserEdit : public TEdit {
 public:
  using TEdit::TEdit;

  // Answers true when the browser took the key; the field then ignores it.
  std::function<bool(TKey key, TShiftState shift)> OnBrowserKey;
  // Answers true when the browser used the double click; else the field
  // selects the word as usual.
  std::function<bool()> OnBrowserDblClick;

 protected:
  // --- Input ------------------------------------------------------------------
  void KeyDown(TKey& key, TShiftState shift) override;
  void DblClick() override;
  // Enter, Escape and Tab come to the field instead of the form's buttons
  // and its focus order.
  void WMGetDlgCode(TMessage& message) override;
};

}  // namespace zuvovez
