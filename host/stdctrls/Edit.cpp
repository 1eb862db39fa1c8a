#include "zuvovez/host/stdctrls/Edit.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/StdDraw.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {

namespace {

constexpr int kEdge = 2;     // the sunken edge
constexpr int kPadding = 1;  // between the edge and the text

const bool kRegistered = [] {
  RegisterControlProperties();
  using E = TEdit;
  Publish<E>("TEdit", "TCustomControl")
      .Bool("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, true)
      .Bool("HideSelection", &E::HideSelection, &E::SetHideSelection, true)
      .Int("MaxLength", &E::MaxLength, &E::SetMaxLength, 0)
      .Bool("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false)
      .Event("OnChange", &E::OnChange)
      .Republish({"Align",
                  "Anchors",
                  "BiDiMode",
                  {"Color", clWindow},
                  "Constraints",
                  {"Cursor", crIBeam},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Enabled",
                  "Font",
                  "ParentBiDiMode",
                  {"ParentColor", 0},
                  "ParentFont",
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "TabOrder",
                  {"TabStop", 1},
                  "Text",
                  "Visible",
                  "OnClick",
                  "OnContextPopup",
                  "OnDblClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnEnter",
                  "OnExit",
                  "OnKeyDown",
                  "OnKeyPress",
                  "OnKeyUp",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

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

std::string Encode(const std::vector<char32_t>& chars, int from, int to) {
  std::string out;
  for (int i = from; i < to; ++i) AppendUtf8(out, chars[i]);
  return out;
}

// A single-line field takes no line breaks or other control characters;
// pasted text loses them.
std::vector<char32_t> Printable(const std::string& text) {
  std::vector<char32_t> chars = DecodeUtf8(text);
  std::erase_if(chars, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  return chars;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetParentColor(false);
  SetCursor(crIBeam);
  SetTabStop(true);
}

TEdit::~TEdit() = default;

// --- Setters -----------------------------------------------------------------------------

void TEdit::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  Invalidate();
}

void TEdit::SetMaxLength(int value) {
  maxLength_ = std::max(0, value);
}

void TEdit::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  Invalidate();
}

int TEdit::SelStart() const {
  return SelMin();
}

void TEdit::SetSelStart(int value) {
  MoveCaret(std::clamp(value, 0, TextLength()), false);
}

int TEdit::SelLength() const {
  return SelMax() - SelMin();
}

void TEdit::SetSelLength(int value) {
  const int start = SelMin();
  anchor_ = start;
  caret_ = std::clamp(start + std::max(0, value), start, TextLength());
  ScrollToCaret();
  Invalidate();
}

std::string TEdit::SelText() const {
  return Encode(chars_, SelMin(), SelMax());
}

void TEdit::SetSelText(const std::string& value) {
  ReplaceSelection(Printable(value));
}

void TEdit::SelectAll() {
  anchor_ = 0;
  caret_ = TextLength();
  ScrollToCaret();
  Invalidate();
}

void TEdit::ClearSelection() {
  if (SelLength() > 0) ReplaceSelection({});
}

void TEdit::MoveCaret(int pos, bool extend) {
  caret_ = std::clamp(pos, 0, TextLength());
  if (!extend) anchor_ = caret_;
  ScrollToCaret();
  Invalidate();
}

void TEdit::ReplaceSelection(const std::vector<char32_t>& text) {
  const int from = SelMin(), to = SelMax();
  if (text.empty() && from == to) return;
  undo_ = {Text(), anchor_, caret_};
  canUndo_ = true;
  std::vector<char32_t> chars(chars_.begin(), chars_.begin() + from);
  chars.insert(chars.end(), text.begin(), text.end());
  chars.insert(chars.end(), chars_.begin() + to, chars_.end());
  Edited(chars, from + static_cast<int>(text.size()));
}

void TEdit::Edited(const std::vector<char32_t>& chars, int caret) {
  editing_ = true;
  TComponentRef<TControl> self(this);
  chars_ = chars;
  anchor_ = caret_ = std::clamp(caret, 0, TextLength());
  SetText(Encode(chars_, 0, TextLength()));
  if (!self) return;
  editing_ = false;
  ScrollToCaret();
  Invalidate();
}

// --- Clipboard and undo ------------------------------------------------------------------

void TEdit::CopyToClipboard() {
  if (SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TEdit::CutToClipboard() {
  if (readOnly_ || SelLength() == 0) return;
  CopyToClipboard();
  ClearSelection();
}

void TEdit::PasteFromClipboard() {
  if (readOnly_) return;
  std::vector<char32_t> text = Printable(Clipboard()->AsText());
  if (maxLength_ > 0) {
    const int room = std::max(0, maxLength_ - (TextLength() - SelLength()));
    if (static_cast<int>(text.size()) > room) text.resize(room);
  }
  if (!text.empty() || SelLength() > 0) ReplaceSelection(text);
}

void TEdit::Undo() {
  if (!canUndo_) return;
  // The state before the last edit and the state now trade places, so a
  // second Undo brings the edit back.
  TUndo now{Text(), anchor_, caret_};
  const TUndo before = undo_;
  undo_ = now;
  TComponentRef<TControl> self(this);
  Edited(DecodeUtf8(before.Text), before.Caret);
  if (!self) return;
  anchor_ = std::clamp(before.Anchor, 0, TextLength());
  Invalidate();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

// --- Geometry ----------------------------------------------------------------------------

TRect TEdit::TextArea() const {
  const int inset = kEdge + kPadding;
  return TRect(inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset));
}

int TEdit::PosToX(int index) {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  return TextArea().Left - scroll_ + canvas->TextWidth(Encode(chars_, 0, std::clamp(index, 0, TextLength())));
}

int TEdit::XToPos(int x) {
  // Each boundary's x is the width of the text before it; the nearest
  // boundary wins. The widths are measured once, running.
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const int origin = TextArea().Left - scroll_;
  int best = 0, bestDistance = std::abs(x - origin);
  std::string prefix;
  for (int i = 0; i < TextLength(); ++i) {
    AppendUtf8(prefix, chars_[i]);
    const int d = std::abs(x - (origin + canvas->TextWidth(prefix)));
    if (d < bestDistance) {
      best = i + 1;
      bestDistance = d;
    }
  }
  return best;
}

void TEdit::ScrollToCaret() {
  const TRect area = TextArea();
  const int x = PosToX(caret_);
  if (x < area.Left) scroll_ -= area.Left - x;
  if (x >= area.Right) scroll_ += x - area.Right + 1;
  scroll_ = std::max(0, scroll_);
}

// --- Paint -------------------------------------------------------------------------------

void TEdit::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  DrawSunkenEdge(canvas, r);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  canvas->FillRect(r);
  const TRect area = TextArea();
  TCanvasState keep(*canvas);
  const TPoint o = canvas->Origin();
  TRect clip;
  IntersectRect(clip, TRect(o.X + area.Left, o.Y + area.Top, o.X + area.Right, o.Y + area.Bottom),
                canvas->DeviceClip());
  canvas->SetDeviceClip(clip);
  canvas->SetFont(Font());
  const int textHeight = canvas->TextHeight("0");
  const int y = area.Top + std::max(0, (area.Height() - textHeight) / 2);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  canvas->TextOut(area.Left - scroll_, y, Text());
  const bool showSelection = SelLength() > 0 && (Focused() || !hideSelection_) && Enabled();
  if (showSelection) {
    const int x0 = PosToX(SelMin()), x1 = PosToX(SelMax());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(TRect(x0, y, x1, y + textHeight));
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(clHighlightText);
    canvas->TextOut(x0, y, SelText());
  }
  if (Focused() && !IsDesigning()) {
    const int x = PosToX(caret_);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWindowText);
    canvas->FillRect(TRect(x, y, x + 1, y + textHeight));
  }
  canvas->Brush()->SetStyle(bsSolid);
}

// --- Input -------------------------------------------------------------------------------

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    selecting_ = true;
    if (CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    MoveCaret(XToPos(x), shift.Contains(ssShift));
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y) {
  if (selecting_) MoveCaret(XToPos(x), true);
  TCustomControl::MouseMove(shift, x, y);
}

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) selecting_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void TEdit::DblClick() {
  TComponentRef<TControl> self(this);
  TCustomControl::DblClick();
  if (self) SelectAll();
}

void TEdit::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  if (!self || key == 0) return;
  const bool extend = shift.Contains(ssShift);
  const bool ctrl = shift.Contains(ssCtrl);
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
        if (SelLength() == 0 && caret_ < TextLength()) caret_ += 1;
        ClearSelection();
      }
      break;
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      if (extend) PasteFromClipboard();
      break;
    default:
      if (!ctrl) break;
      if (key == 'A') SelectAll();
      if (key == 'C') CopyToClipboard();
      if (key == 'X') CutToClipboard();
      if (key == 'V') PasteFromClipboard();
      if (key == 'Z' && !readOnly_) Undo();
      break;
  }
}

void TEdit::KeyPress(char32_t& key) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyPress(key);
  if (!self || key == 0 || readOnly_) return;
  if (key == U'\b') {
    if (SelLength() == 0 && caret_ > 0) anchor_ = caret_ - 1;
    ClearSelection();
    return;
  }
  // Control characters (Ctrl+letter, Enter, Escape) insert nothing.
  if (key < 0x20 || key == 0x7F) return;
  if (maxLength_ > 0 && TextLength() - SelLength() >= maxLength_) return;
  ReplaceSelection({key});
}

void TEdit::WMGetDlgCode(TMessage& message) {
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
}

void TEdit::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  Invalidate();
}

void TEdit::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  selecting_ = false;
  Invalidate();
}

void TEdit::CMEnter(TMessage& message) {
  // Tab into the field selects it all; a click places the caret instead.
  if (autoSelect_ && !selecting_) SelectAll();
  TCustomControl::CMEnter(message);
}

void TEdit::CMTextChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::CMTextChanged(message);
  if (!self) return;
  if (!editing_) {
    // A program set the text: the caret goes to the start and the edit
    // before cannot be undone any more.
    chars_ = DecodeUtf8(Text());
    anchor_ = caret_ = 0;
    scroll_ = 0;
    canUndo_ = false;
  }
  modified_ = true;
  Invalidate();
  Change();
}

void TEdit::CMEnabledChanged(TMessage& message) {
  // Losing the enabled state moves the focus away, and OnExit may free the
  // control.
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

void TEdit::CMFontChanged(TMessage& message) {
  TCustomControl::CMFontChanged(message);
  ScrollToCaret();
}

}  // namespace zuvovez
