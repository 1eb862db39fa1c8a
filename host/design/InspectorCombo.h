// The drop-down list the object inspector lays over the value of its
// selected row when the value is picked from a list (Booleans,
// enumerations, set elements, component references). While the list is
// closed the inspector may take a key first: Up and Down move between rows
// (Alt+Down still drops the list), Enter, Escape and Tab do what they do in
// the inspector's text field.
#pragma once

#include <functional>

#include "zuvovez/host/stdctrls/ComboBox.h"

namespace zuvovez {

class TInspectorCombo : public TComboBox {
 public:
  using TComboBox::TComboBox;

  // Answers true when the inspector took the key; the list then ignores it.
  std::function<bool(TKey key, TShiftState shift)> OnInspectorKey;

 protected:
  // --- Input ------------------------------------------------------------------
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;
};

}  // namespace zuvovez
