// TListBox: a list of text items in a sunken field. The arrows, Page
// Up/Down, Home and End move the selection; a click selects the item under
// the pointer, the wheel and the vertical scroll bar (shown when the items
// do not fit) scroll the list.
//
// One item may be selected (ItemIndex), or, with MultiSelect, any number
// (Selected, SelCount); ItemIndex is then the item with the focus frame.
// With ExtendedSelect a click or an arrow selects one item, Ctrl+click
// toggles one, Shift with a click, a drag or the keys extends from the
// last item clicked, Ctrl with the keys moves the focus alone and
// Ctrl+Space toggles. Without it a click or Space toggles the item and the
// keys move the focus. OnClick fires for each change of the selection that
// the user makes.
#pragma once

#include <string>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TScrollBar;

class TListBox : public TCustomControl {
 public:
  explicit TListBox(TComponent* owner);
  ~TListBox() override;

  // --- Properties -------------------------------------------------------------
  // Switching MultiSelect off keeps the item at ItemIndex selected alone.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value) { extendedSelect_ = value; }
  const std::vector<std::string>& Items() const { return items_; }
  // A new list keeps ItemIndex when it still names an item.
  void SetItems(const std::vector<std::string>& value);
  void AddItem(const std::string& item);
  void Clear() { SetItems({}); }
  int Count() const { return static_cast<int>(items_.size()); }
  // -1 selects nothing; other values outside the list are ignored. With
  // MultiSelect it moves the focus frame and leaves the selection as it is.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  // Whether item index is selected; indexes outside the list read false
  // and are ignored by the setter. Without MultiSelect, selecting an item
  // makes it ItemIndex.
  bool Selected(int index) const;
  void SetSelected(int index, bool value);
  // How many items are selected (0 or 1 without MultiSelect).
  int SelCount() const;
  void ClearSelection();
  void SelectAll();
  // 1 .. 255 pixels (clamped).
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  // The first item shown; clamped so that the list fills the field.
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int value);
  // The internal scroll bar; not streamed.
  TScrollBar* ScrollBar() const { return scrollBar_; }

  // --- Geometry ---------------------------------------------------------------
  // The items' area inside the edge and left of the scroll bar.
  TRect ItemsArea() const;
  // How many items fit whole in the area (at least 1).
  int VisibleCount() const;
  // The item's rectangle (client coordinates) and the item at a point, or -1.
  TRect ItemRect(int index) const;
  int ItemAtPos(TPoint p) const;

  // The internal scroll bar is part of the list box, not a child of a form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

 protected:
  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void Resize() override;
  void AdjustClientRect(TRect& rect) override;

 private:
  // Selects index as the user did: scrolls to it and fires OnClick.
  void Select(int index);
  // The user moved to index (a key, a click or a drag) with these keys
  // held: selects, extends, toggles or only moves the focus, as the mode
  // asks. toggle is a click's or Space's toggling press.
  void UserMove(int index, TShiftState shift, bool toggle);
  // Takes a new selection and focus item from the user: fires OnClick when
  // the selection changed.
  void UserSelect(std::vector<char> selection, int focus);
  // Shows the scroll bar when needed and brings its range up to date.
  void UpdateScrollBar();
  void ScrollIntoView(int index);

  std::vector<std::string> items_;
  std::vector<char> selected_;  // with MultiSelect, one flag per item
  TScrollBar* scrollBar_ = nullptr;
  int itemIndex_ = -1;
  int anchor_ = 0;  // where a Shift extension starts
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  int itemHeight_ = 16;
  int topIndex_ = 0;
  bool selecting_ = false;  // the left button is held after a press on the items
};

}  // namespace zuvovez
