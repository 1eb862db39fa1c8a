// TComboBox: a field with a list that drops below it (or above, when the
// form has no room below) on Alt+Down, F4 or a click on its arrow button.
// In the open list a click, or the arrows and Enter, chooses an item, and
// Escape or a click elsewhere closes it unchanged.
//
// Style csDropDownList: the field shows the chosen item and takes no
// typing; a click anywhere on it drops the list, and while closed the
// arrows, Home, End and the first letter of an item choose directly.
//
// Style csDropDown: the field is an editable line with TEdit's editing
// (TLineEditor). ItemIndex follows the text (the item it names, ignoring
// case, or -1); Up and Down step through the items; Enter applies the
// text, taking the spelling of the item it names.
//
// Style csSimple: the editable field with the list always shown below it,
// filling the rest of the control's height; a click in the list chooses.
//
// OnChange fires for every change of Text by the user (a choice, or an
// edit); OnSelect when the user settles on a value: picks an item that
// changes the text (in the list, or stepping with the keys or the wheel),
// or presses Enter in the editable field.
#pragma once

#include <string>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/stdctrls/LineEditor.h"

namespace zuvovez {

class TListBox;
struct TEnumInfo;

enum TComboBoxStyle : int { csDropDown, csSimple, csDropDownList };
const TEnumInfo& ComboBoxStyleInfo();

class TComboBox : public TCustomControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;

  // --- Properties -------------------------------------------------------------
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value);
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
  // The dropped list, or the simple style's list (else nullptr); for tests
  // and inspection.
  TListBox* DropList() const;

  // --- Editing (csDropDown, csSimple) -------------------------------------------
  // The editable field's caret, selection, clipboard and undo; in the
  // drop-down list style it holds the shown text but takes no input.
  bool Editable() const { return style_ != csDropDownList; }
  TLineEditor& Editor() { return editor_; }
  const TLineEditor& Editor() const { return editor_; }
  // The most code points typing or pasting may make; 0 is no limit.
  int MaxLength() const { return editor_.MaxLength(); }
  void SetMaxLength(int value) { editor_.SetMaxLength(value); }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  // --- Geometry ---------------------------------------------------------------
  // The arrow button at the right and the text field left of it.
  TRect ButtonRect() const;
  TRect FieldRect() const;
  // Where the editable field's text lies.
  TRect TextArea() const;
  // The field's height: the control's, or the simple style's field.
  int FieldHeight() const;

  // The list is part of the combo box, not a child of a form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

 protected:
  // --- Paint ------------------------------------------------------------------
  void Paint() override;
  void PaintListField(TCanvas* canvas, const TRect& field);
  void PaintButton(TCanvas* canvas);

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
  void CMEnter(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMWantSpecialKey(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void Resize() override;
  void CMEnabledChanged(TMessage& message) override;
  void CMVisibleChanged(TMessage& message) override;

 private:
  // Chooses index as the user did: fires OnChange and OnSelect when the
  // text changed.
  void Choose(int index);
  // Enter in the editable field: the text takes the spelling of the item
  // it names, then OnSelect.
  void Apply();
  // Shows item index (or no item) and its text, as a program's change.
  void ShowItem(int index);
  // The first item that equals text, ignoring case, or -1.
  int FindItem(const std::string& text) const;
  // Closes the list; with accept the item highlighted in it is chosen.
  void CloseUp(bool accept);
  // The list, created on first use (owned by the combo box).
  TListBox* List();
  // Puts the simple style's list below the field, or takes it away in the
  // other styles.
  void LayoutSimpleList();
  // The list's item under a point of this control's client area, or -1.
  int DropItemAt(TPoint p) const;

  TLineEditor editor_{*this, [this] { return Canvas(); }, [this] { return TextArea(); }};
  std::vector<std::string> items_;
  TListBox* list_ = nullptr;  // created on first use; owned through TComponent (the combo box)
  int itemIndex_ = -1;
  int dropDownCount_ = 8;
  TComboBoxStyle style_ = csDropDownList;
  bool showing_ = false;  // the combo box itself sets Text for an item
  bool dropped_ = false;
  bool pressedField_ = false;  // the press that dropped the list is still held
};

}  // namespace zuvovez
