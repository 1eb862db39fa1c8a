// TComboBox: a drop-down list. The field shows the selected item; a click
// on it, Alt+Down or F4 drops the list below (or above, when the form has
// no room below), where a click, or the arrows and Enter, chooses an item
// and Escape or a click elsewhere closes it unchanged. While closed, the
// arrows, Home, End and the first letter of an item choose directly. Each
// choice the user makes fires OnChange. Only this drop-down list style is
// built: the field takes no typing of its own.
#pragma once

#include <string>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TListBox;

class TComboBox : public TCustomControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;

  // --- Properties -------------------------------------------------------------
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& value);
  int Count() const { return static_cast<int>(items_.size()); }
  // -1 shows nothing; other values outside the list are ignored.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  // How many rows the dropped list shows at most, 1 .. 100 (clamped).
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value);
  bool DroppedDown() const { return dropped_; }
  void SetDroppedDown(bool value);
  // The dropped list (nullptr while closed); for tests and inspection.
  TListBox* DropList() const;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  // --- Geometry ---------------------------------------------------------------
  // The arrow button at the right and the text field left of it.
  TRect ButtonRect() const;
  TRect FieldRect() const;

 protected:
  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void CMVisibleChanged(TMessage& message) override;

 private:
  // Chooses index as the user did: fires OnChange when it changed.
  void Choose(int index);
  // Closes the list; with accept the item highlighted in it is chosen.
  void CloseUp(bool accept);
  // The list's item under a point of this control's client area, or -1.
  int DropItemAt(TPoint p) const;

  std::vector<std::string> items_;
  TListBox* list_ = nullptr;  // created on the first drop, owned by the combo box
  int itemIndex_ = -1;
  int dropDownCount_ = 8;
  bool dropped_ = false;
  bool pressedField_ = false;  // the press that dropped the list is still held
};

}  // namespace zuvovez
