// The drop-down list the property browser lays over the value of its
// selected row when the value is picked from a list (Booleans,
// enumerations, set elements, component references). While the list is
// closed the browser may take a key first: Up and Down move between rows
// (Alt+Down still drops the list), Enter, Escape and Tab do what they do in
// the browser's text field. A double click is handed to the browser,
// as the text field does.
#pragma once

#include <functional>

#include "zuvovez/host/stdctrls/ComboBox.h"

namespace zuvovez {

class TPropertyBrowserList : public TComboBox {
 public:
  explicit TPropertyBrowserList(TComponent* owner);

  // Answers true when the browser took the key; the list then ignores it.
  std::function<bool(TKey key, TShiftState shift)> OnBrowserKey;
  // Answers true when the browser used a double click on the closed list
  // (it cycles the value); the list then stays closed.
  std::function<bool()> OnBrowserDblClick;

 protected:
  // --- Input ------------------------------------------------------------------
  void KeyDown(TKey& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void WMGetDlgCode(TMessage& message) override;
};

}  // namespace zuvovez
