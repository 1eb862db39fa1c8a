// TLineEditor: the editing of one line of text that TEdit and the editable
// TComboBox share. It edits the Text of the control it belongs to: a caret,
// a selection (Shift with the arrows, Home and End, or a drag of the
// mouse), the application clipboard (Ctrl+C, Ctrl+X, Ctrl+V and their
// Insert and Delete forms) and the undo of the last edit (Ctrl+Z; undoing
// again redoes it). Positions count code points, not bytes. The control
// hands it its keys, mouse and paint, and tells it when its Text changed.
//
// Every edit ends in the control's SetText, whose handlers may free the
// control and with it the editor: a caller that gets false from an input
// function (or whose control is gone) must not touch the editor again.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/platform/Input.h"

namespace zuvovez {

class TCanvas;
class TControl;

class TLineEditor {
 public:
  // canvas gives the control's canvas, which measures the text; area gives
  // where the text lies, in the control's client coordinates.
  TLineEditor(TControl& control, std::function<TCanvas*()> canvas, std::function<TRect()> area);

  // --- Properties -------------------------------------------------------------
  // The most code points typing or pasting may make; 0 is no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  int TextLength() const { return static_cast<int>(chars_.size()); }

  // --- Selection ----------------------------------------------------------------
  // SelStart is the caret's position when nothing is selected; setting it
  // empties the selection. Both are clamped to the text.
  int SelStart() const { return SelMin(); }
  void SetSelStart(int value);
  int SelLength() const { return SelMax() - SelMin(); }
  void SetSelLength(int value);
  std::string SelText() const;
  // Replaces the selection (or inserts at the caret) as typing would,
  // ReadOnly and MaxLength aside; it can be undone.
  void SetSelText(const std::string& value);
  void SelectAll();
  void ClearSelection();

  // --- Clipboard and undo -----------------------------------------------------
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return canUndo_; }
  void Undo();
  void ClearUndo() { canUndo_ = false; }

  // --- Text ---------------------------------------------------------------------
  // The control's Text changed. A change a program made puts the caret at
  // the start and forgets the undo; one of the editor's own is left as is.
  // Returns whether the change came from an edit.
  bool TextChanged();
  // Scrolls so that the caret lies inside the area (after a change of font
  // or size).
  void ScrollToCaret();

  // --- Paint ------------------------------------------------------------------
  // Draws the text, the selection (when showSelection) and, with caret, the
  // caret, clipped to the area. The background is the control's.
  void Paint(TCanvas* canvas, TColor textColor, bool showSelection, bool caret);

  // --- Input ------------------------------------------------------------------
  // Each returns false when the control is gone.
  // The caret and selection keys, Delete, and the clipboard and undo keys;
  // handled tells whether the key was one of them.
  bool KeyDown(TKey key, TShiftState shift, bool& handled);
  // Typing and Backspace.
  bool KeyPress(char32_t key);
  // A press of the left button at client x: places the caret (extends the
  // selection with Shift) and starts a drag selection.
  void MouseDown(int x, bool extend);
  void MouseMove(int x);
  void EndSelecting() { selecting_ = false; }
  bool Selecting() const { return selecting_; }

 private:
  struct TUndo {
    std::string Text;
    int Anchor = 0;
    int Caret = 0;
  };
  int SelMin() const { return std::min(anchor_, caret_); }
  int SelMax() const { return std::max(anchor_, caret_); }
  // The x of the left edge of code point index (client coordinates), and
  // the position nearest a client x.
  int PosToX(int index);
  int XToPos(int x);
  // Moves the caret; with extend the anchor stays, else it follows.
  void MoveCaret(int pos, bool extend);
  // Replaces the selection with text, keeping the state before for Undo.
  // Returns false when the control is gone.
  bool ReplaceSelection(const std::vector<char32_t>& text);
  // Stores a new text from an edit as the control's Text.
  bool Edited(const std::vector<char32_t>& chars, int caret);

  TControl& control_;
  std::function<TCanvas*()> canvas_;
  std::function<TRect()> area_;
  std::vector<char32_t> chars_;  // the control's Text, decoded
  int anchor_ = 0;               // the fixed end of the selection
  int caret_ = 0;                // the moving end, where the caret is
  int scroll_ = 0;               // pixels of text scrolled out at the left
  int maxLength_ = 0;
  TUndo undo_;
  bool canUndo_ = false;
  bool readOnly_ = false;
  bool selecting_ = false;  // the left button is held after a press in the text
  bool editing_ = false;    // Text is being set by an edit, not by a program
};

}  // namespace zuvovez
