/*
 * Keeps the text, caret, selection, scroll offset and one undo step of a single-line edit field
 * for the control it is given. Positions count code points, not bytes, and the selection is the
 * stretch between anchor_ and caret_. Typing, deleting, cutting and pasting all end in
 * ReplaceSelection, which saves the undo state and passes the new text to Edited, which stores it
 * in the control. Handlers of that change may free the control, so the input methods report
 * whether it still exists. TextChanged has to be called when the control's text changes, so that
 * outside changes are taken up.
 */
#include "zuvovez/host/stdctrls/LineEditor.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {

namespace {

// Appends one code point as one to four bytes: the first carries the length mark and the top bits,
// each further one six bits. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Covers the half-open range from from up to but not including to; equal values give an empty
// string. The caller keeps both within chars.
std::string Encode(const std::vector<char32_t>& chars, int from, int to) {
  std::string out;
  for (int i = from; i < to; ++i) AppendUtf8(out, chars[i]);
  return out;
}

// A single line takes no line breaks or other control characters; pasted
// text loses them.
std::vector<char32_t> Printable(const std::string& text) {
  std::vector<char32_t> chars = DecodeUtf8(text);
  // The characters are dropped, not replaced by spaces, so a line break between "a" and "b" leaves
  // "ab". Tabs go as well.
  std::erase_if(chars, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  return chars;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TLineEditor::TLineEditor(TControl& control, std::function<TCanvas*()> canvas, std::function<TRect()> area)
    : control_(control),
      canvas_(std::move(canvas)),
      area_(std::move(area)),
      chars_(DecodeUtf8(control.Text())) {}

// --- Properties and selection --------------------------------------------------------------

void TLineEditor::SetMaxLength(int value) {
  // 0 means no limit, and negative values become 0. Text already longer than the new limit is not
  // cut here.
  maxLength_ = std::max(0, value);
}

void TLineEditor::SetSelStart(int value) {
  // Also drops the selection, because the caret moves without extending it.
  MoveCaret(std::clamp(value, 0, TextLength()), false);
}

void TLineEditor::SetSelLength(int value) {
  const int start = SelMin();
  anchor_ = start;
  // The selection grows to the right from its left end and stops at the end of the text: from 2
  // with a length of 3 in a text of 4, it covers 2 to 4.
  caret_ = std::clamp(start + std::max(0, value), start, TextLength());
  ScrollToCaret();
  control_.Invalidate();
}

std::string TLineEditor::SelText() const {
  return Encode(chars_, SelMin(), SelMax());
}

void TLineEditor::SetSelText(const std::string& value) {
  ReplaceSelection(Printable(value));
}

void TLineEditor::SelectAll() {
  anchor_ = 0;
  caret_ = TextLength();
  ScrollToCaret();
  control_.Invalidate();
}

void TLineEditor::ClearSelection() {
  if (SelLength() > 0) ReplaceSelection({});
}

void TLineEditor::MoveCaret(int pos, bool extend) {
  // Callers may pass a position one step outside the text, as the arrow keys do at either end.
  caret_ = std::clamp(pos, 0, TextLength());
  if (!extend) anchor_ = caret_;
  ScrollToCaret();
  control_.Invalidate();
}

bool TLineEditor::ReplaceSelection(const std::vector<char32_t>& text) {
  const int from = SelMin(), to = SelMax();
  // Nothing to insert and nothing to remove is no edit, so the undo step already held survives.
  if (text.empty() && from == to) return true;
  // Has to be saved before Edited, which overwrites the text, the anchor and the caret. There is
  // one step only, so each edit replaces the one before.
  undo_ = {control_.Text(), anchor_, caret_};
  canUndo_ = true;
  std::vector<char32_t> chars(chars_.begin(), chars_.begin() + from);
  chars.insert(chars.end(), text.begin(), text.end());
  chars.insert(chars.end(), chars_.begin() + to, chars_.end());
  // The caret ends up behind the inserted text: replacing 1 to 3 of "abcd" with "X" gives "aXd"
  // and caret 2.
  return Edited(chars, from + static_cast<int>(text.size()));
}

bool TLineEditor::Edited(const std::vector<char32_t>& chars, int caret) {
  // While this is set, TextChanged can tell the editor's own store from a change made by a
  // program.
  editing_ = true;
  TComponentRef<TControl> self(&control_);
  // The new state is complete before SetText runs, because TextChanged compares the control's text
  // with chars_ and handlers may ask for the caret or selection.
  chars_ = chars;
  anchor_ = caret_ = std::clamp(caret, 0, TextLength());
  control_.SetText(Encode(chars_, 0, TextLength()));
  // False means that a change handler freed the control. Callers must then return without using
  // the editor or the control.
  if (!self) return false;
  editing_ = false;
  ScrollToCaret();
  control_.Invalidate();
  return true;
}

// Answers true when the change is the editor's own edit, which keeps the caret and undo step, and
// false when the text came from outside and the editor started afresh.
bool TLineEditor::TextChanged() {
  // While an edit stores its text, a handler of the change may set another
  // one: that is a program's change, and the editor takes it up.
  if (editing_ && control_.Text() == Encode(chars_, 0, TextLength())) return true;
  chars_ = DecodeUtf8(control_.Text());
  anchor_ = caret_ = 0;
  scroll_ = 0;
  // The saved step belongs to the text that was just replaced.
  canUndo_ = false;
  control_.Invalidate();
  return false;
}

// --- Clipboard and undo ------------------------------------------------------------------

void TLineEditor::CopyToClipboard() {
  if (SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TLineEditor::CutToClipboard() {
  if (readOnly_ || SelLength() == 0) return;
  // The copy has to come first, as ClearSelection removes the text it reads.
  CopyToClipboard();
  ClearSelection();
}

void TLineEditor::PasteFromClipboard() {
  if (readOnly_) return;
  std::vector<char32_t> text = Printable(Clipboard()->AsText());
  if (maxLength_ > 0) {
    // The selected text will be replaced, so it does not count against the limit: with a limit of
    // 10, a length of 9 and 2 selected, 3 characters fit. The rest of the pasted text is cut off.
    const int room = std::max(0, maxLength_ - (TextLength() - SelLength()));
    if (static_cast<int>(text.size()) > room) text.resize(room);
  }
  if (!text.empty() || SelLength() > 0) ReplaceSelection(text);
}

void TLineEditor::Undo() {
  if (!canUndo_) return;
  // The state before the last edit and the state now trade places, so a
  // second Undo brings the edit back.
  const TUndo before = undo_;
  undo_ = {control_.Text(), anchor_, caret_};
  if (!Edited(DecodeUtf8(before.Text), before.Caret)) return;
  // Edited leaves the anchor at the caret, so the old selection is restored afterwards. It is
  // clamped because a change handler may have set a shorter text meanwhile.
  anchor_ = std::clamp(before.Anchor, 0, TextLength());
  control_.Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

int TLineEditor::PosToX(int index) {
  TCanvas* canvas = canvas_();
  canvas->SetFont(control_.Font());
  // Measures the whole text before the position in one piece rather than adding up character
  // widths. The scroll offset is included, so the result may lie outside the area.
  return area_().Left - scroll_ + canvas->TextWidth(Encode(chars_, 0, std::clamp(index, 0, TextLength())));
}

int TLineEditor::XToPos(int x) {
  // Each boundary's x is the width of the text before it, which grows with
  // the boundary: a binary search finds the last one at or left of x, and
  // the nearer of it and the next wins. So a press in a long text measures
  // it a few dozen times, not once per character.
  TCanvas* canvas = canvas_();
  canvas->SetFont(control_.Font());
  const int origin = area_().Left - scroll_;
  std::string text;
  std::vector<std::size_t> ends;  // the byte offset after each code point
  ends.reserve(chars_.size());
  for (const char32_t c : chars_) {
    // The text is encoded once and ends maps each code point to its byte offset, so every
    // measurement takes a prefix that stops between characters.
    AppendUtf8(text, c);
    ends.push_back(text.size());
  }
  const auto boundaryX = [&](int index) {
    return index == 0 ? origin : origin + canvas->TextWidth(text.substr(0, ends[index - 1]));
  };
  int lo = 0, hi = TextLength();
  while (lo < hi) {
    // Rounds up so that the search always advances: with lo 2 and hi 3, rounding down would give 2
    // again and the loop would not end.
    const int mid = lo + (hi - lo + 1) / 2;
    if (boundaryX(mid) <= x)
      lo = mid;
    else
      hi = mid - 1;
  }
  // With characters 10 wide and the origin at 0, x = 26 finds boundary 2 at 20; boundary 3 at 30
  // is nearer, so 3 is returned. At x = 25 the distances are equal and 2 stays.
  if (lo < TextLength() && std::abs(boundaryX(lo + 1) - x) < std::abs(x - boundaryX(lo))) return lo + 1;
  return lo;
}

void TLineEditor::ScrollToCaret() {
  const TRect area = area_();
  const int x = PosToX(caret_);
  if (x < area.Left) scroll_ -= area.Left - x;
  // The extra pixel keeps the one-pixel caret inside: in an area from 0 to 100, a caret at 100
  // scrolls by 1 and lands on 99.
  if (x >= area.Right) scroll_ += x - area.Right + 1;
  scroll_ = std::max(0, scroll_);
}

// --- Paint -------------------------------------------------------------------------------

void TLineEditor::Paint(TCanvas* canvas, TColor textColor, bool showSelection, bool caret) {
  const TRect area = area_();
  TCanvasState keep(*canvas);
  const TPoint o = canvas->Origin();
  TRect clip;
  // The clip is in device coordinates, so the canvas origin is added. Intersecting with the clip
  // in force keeps scrolled text inside the area without painting where the canvas was already
  // barred.
  IntersectRect(clip, TRect(o.X + area.Left, o.Y + area.Top, o.X + area.Right, o.Y + area.Bottom),
                canvas->DeviceClip());
  canvas->SetDeviceClip(clip);
  canvas->SetFont(control_.Font());
  const int textHeight = canvas->TextHeight("0");
  // Centres the line: text 13 high in an area 21 high starts 4 down. Text taller than the area
  // starts at its top.
  const int y = area.Top + std::max(0, (area.Height() - textHeight) / 2);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetColor(textColor);
  canvas->TextOut(area.Left - scroll_, y, control_.Text());
  if (showSelection && SelLength() > 0) {
    // Measured before the highlight colours are set, because PosToX sets the control's font on the
    // canvas it gets, which may be this one.
    const int x0 = PosToX(SelMin()), x1 = PosToX(SelMax());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(TRect(x0, y, x1, y + textHeight));
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(clHighlightText);
    // The selected part is drawn a second time, over the highlight that now covers the plain text.
    canvas->TextOut(x0, y, SelText());
  }
  if (caret) {
    const int x = PosToX(caret_);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWindowText);
    canvas->FillRect(TRect(x, y, x + 1, y + textHeight));
  }
  canvas->Brush()->SetStyle(bsSolid);
}

// --- Input -------------------------------------------------------------------------------

bool TLineEditor::KeyDown(TKey key, TShiftState shift, bool& handled) {
  // Cutting, pasting, deleting and undoing can run handlers that free the control; the reference
  // shows that at the end, where false tells the caller to stop using it.
  TComponentRef<TControl> self(&control_);
  const bool extend = shift.Contains(ssShift);
  const bool ctrl = shift.Contains(ssCtrl);
  handled = true;
  switch (key) {
    case VK_LEFT:
      // Without Shift a selection collapses to its left end first.
      MoveCaret((!extend && SelLength() > 0) ? SelMin() : caret_ - 1, extend);
      break;
    case VK_RIGHT:
      MoveCaret((!extend && SelLength() > 0) ? SelMax() : caret_ + 1, extend);
      break;
    case VK_HOME:
      MoveCaret(0, extend);
      break;
    case VK_END:
      MoveCaret(TextLength(), extend);
      break;
    case VK_DELETE:
      if (extend) {
        CutToClipboard();
      } else if (!readOnly_) {
        // With nothing selected, moving the caret alone past the next character selects it, and
        // ClearSelection then removes it. At the end of the text nothing happens.
        if (SelLength() == 0 && caret_ < TextLength()) caret_ += 1;
        ClearSelection();
      }
      break;
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      if (extend) PasteFromClipboard();
      break;
    default:
      // Decided before the commands run. A Ctrl key from this list counts as handled even when the
      // text is read-only and the command does nothing.
      handled = ctrl && (key == 'A' || key == 'C' || key == 'X' || key == 'V' || key == 'Z');
      if (key == 'A' && ctrl) SelectAll();
      if (key == 'C' && ctrl) CopyToClipboard();
      if (key == 'X' && ctrl) CutToClipboard();
      if (key == 'V' && ctrl) PasteFromClipboard();
      if (key == 'Z' && ctrl && !readOnly_) Undo();
      break;
  }
  return static_cast<bool>(self);
}

bool TLineEditor::KeyPress(char32_t key) {
  // True means that the control still exists, not that a character was inserted.
  if (readOnly_) return true;
  if (key == U'\b') {
    // Backspace without a selection first selects the character before the caret, so both cases
    // share one removal. At the start of the text nothing is selected and nothing changes.
    if (SelLength() == 0 && caret_ > 0) anchor_ = caret_ - 1;
    if (SelLength() > 0) return ReplaceSelection({});
    return true;
  }
  // Control characters (Ctrl+letter, Enter, Escape) insert nothing.
  if (key < 0x20 || key == 0x7F) return true;
  // A selection makes room for the new character: in a full field of 5 with 1 selected, 4 count
  // and the key is accepted.
  if (maxLength_ > 0 && TextLength() - SelLength() >= maxLength_) return true;
  return ReplaceSelection({key});
}

void TLineEditor::MouseDown(int x, bool extend) {
  selecting_ = true;
  // With extend the anchor stays, so the selection reaches from there to the press; otherwise the
  // press sets a new anchor for the drag.
  MoveCaret(XToPos(x), extend);
}

void TLineEditor::MouseMove(int x) {
  // Moves without a press before them are ignored. During a drag the anchor stays, and a caret
  // beyond the visible part scrolls the text.
  if (selecting_) MoveCaret(XToPos(x), true);
}

}  // namespace zuvovez
