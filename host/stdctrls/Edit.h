// TEdit: a single-line text field in a sunken edge. Its editing (a caret,
// a selection by keys and mouse, the application clipboard and the undo of
// the last edit) is TLineEditor's, which the editable TComboBox shares.
// The caret is drawn steadily: nothing blinks, so no timer runs for it.
#pragma once

#include <string>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/stdctrls/LineEditor.h"

namespace zuvovez {

class TEdit : public TCustomControl {
 public:
  explicit TEdit(TComponent* owner);
  ~TEdit() override;

  // --- Properties -------------------------------------------------------------
  // Tab into the field selects all of it.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  // The selection shows only while the field has the focus.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  // The most code points typing or pasting may make; 0 is no limit. A
  // program may still set a longer Text.
  int MaxLength() const { return editor_.MaxLength(); }
  void SetMaxLength(int value) { editor_.SetMaxLength(value); }
  bool ReadOnly() const { return editor_.ReadOnly(); }
  void SetReadOnly(bool value);
  // Set by every change of the text, by the user or a program.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  // --- Selection ----------------------------------------------------------------
  // SelStart is the caret's position when nothing is selected; setting it
  // empties the selection. Both are clamped to the text.
  int SelStart() const { return editor_.SelStart(); }
  void SetSelStart(int value) { editor_.SetSelStart(value); }
  int SelLength() const { return editor_.SelLength(); }
  void SetSelLength(int value) { editor_.SetSelLength(value); }
  std::string SelText() const { return editor_.SelText(); }
  // Replaces the selection (or inserts at the caret) as typing would, ReadOnly
  // and MaxLength aside; it can be undone.
  void SetSelText(const std::string& value) { editor_.SetSelText(value); }
  void SelectAll() { editor_.SelectAll(); }
  void ClearSelection() { editor_.ClearSelection(); }
  // The number of code points of Text.
  int TextLength() const { return editor_.TextLength(); }

  // --- Clipboard and undo -----------------------------------------------------
  void CopyToClipboard() { editor_.CopyToClipboard(); }
  void CutToClipboard() { editor_.CutToClipboard(); }
  void PasteFromClipboard() { editor_.PasteFromClipboard(); }
  bool CanUndo() const { return editor_.CanUndo(); }
  void Undo() { editor_.Undo(); }
  void ClearUndo() { editor_.ClearUndo(); }

  TNotifyEvent OnChange;

 protected:
  // --- Geometry ---------------------------------------------------------------
  // The area the text is drawn and clipped in, inside the sunken edge.
  TRect TextArea() const;

  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick() override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void CMEnter(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;

  // Fires OnChange.
  virtual void Change();

 private:
  TLineEditor editor_{*this, [this] { return Canvas(); }, [this] { return TextArea(); }};
  bool autoSelect_ = true;
  bool hideSelection_ = true;
  bool modified_ = false;
};

}  // namespace zuvovez
