// TEdit: a single-line text field with a caret, a selection (Shift with the
// arrows, Home and End, or a drag of the mouse), the application clipboard
// (Ctrl+C, Ctrl+X, Ctrl+V and their Insert and Delete forms) and the undo
// of the last edit (Ctrl+Z; undoing again redoes it). Positions count code
// points, not bytes. The caret is drawn steadily: nothing blinks, so no
// timer runs for it.
#pragma once

#include <string>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"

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
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // Set by every change of the text, by the user or a program.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  // --- Selection ----------------------------------------------------------------
  // SelStart is the caret's position when nothing is selected; setting it
  // empties the selection. Both are clamped to the text.
  int SelStart() const;
  void SetSelStart(int value);
  int SelLength() const;
  void SetSelLength(int value);
  std::string SelText() const;
  // Replaces the selection (or inserts at the caret) as typing would, ReadOnly
  // and MaxLength aside; it can be undone.
  void SetSelText(const std::string& value);
  void SelectAll();
  void ClearSelection();
  // The number of code points of Text.
  int TextLength() const { return static_cast<int>(chars_.size()); }

  // --- Clipboard and undo -----------------------------------------------------
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return canUndo_; }
  void Undo();
  void ClearUndo() { canUndo_ = false; }

  TNotifyEvent OnChange;

 protected:
  // --- Geometry ---------------------------------------------------------------
  // The area the text is drawn and clipped in, inside the sunken edge.
  TRect TextArea() const;
  // The x of the left edge of code point index (client coordinates), and the
  // position nearest a client x.
  int PosToX(int index);
  int XToPos(int x);
  // Scrolls so that the caret lies inside the text area.
  void ScrollToCaret();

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
  struct TUndo {
    std::string Text;
    int Anchor = 0;
    int Caret = 0;
  };
  // Moves the caret; with extend the anchor stays, else it follows.
  void MoveCaret(int pos, bool extend);
  // Replaces the selection with text, keeping the state before for Undo.
  void ReplaceSelection(const std::vector<char32_t>& text);
  // Takes a new text from an edit: stores it as Text, then fires OnChange.
  void Edited(const std::vector<char32_t>& chars, int caret);
  int SelMin() const { return std::min(anchor_, caret_); }
  int SelMax() const { return std::max(anchor_, caret_); }

  std::vector<char32_t> chars_;  // Text, decoded
  int anchor_ = 0;               // the fixed end of the selection
  int caret_ = 0;                // the moving end, where the caret is
  int scroll_ = 0;               // pixels of text scrolled out at the left
  int maxLength_ = 0;
  TUndo undo_;
  bool canUndo_ = false;
  bool autoSelect_ = true;
  bool hideSelection_ = true;
  bool readOnly_ = false;
  bool modified_ = false;
  bool selecting_ = false;  // the left button is held after a press in the field
  bool editing_ = false;    // Text is being set by an edit, not by a program
};

}  // namespace zuvovez
