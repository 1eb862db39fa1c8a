/*
 * Draws a lamp with a caption and turns mouse, keyboard and property input into one checked state.
 * Setters and window messages go through CalcPaintParams, which stores lampRect_ and textRect_;
 * Paint and the mouse handlers read the same rectangles, so what is drawn and what reacts to a
 * click agree. A press flips checked_ at once and keeps the former state in saved_; the release
 * either confirms it through Change or puts it back. Handlers that go on using the object after
 * calling out hold a TComponentRef, because user code may free the control.
 */
#include "zuvovez/leds/ZyCheckLed.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Component.h"

namespace zuvovez {

namespace {

// Runs during static initialisation. The defaults repeat the member initialisers and the values
// set in the constructor, so change them together.
const bool kRegistered = [] {
  using T = TZyCheckLed;
  Publish<T>("TZyCheckLed", "TZyCustomControl")
      .Int("CheckWidth", &T::CheckWidth, &T::SetCheckWidth, 20)
      .Range(T::kMinCheckSize, T::kMaxCheckSize)
      .Int("CheckHeight", &T::CheckHeight, &T::SetCheckHeight, 13)
      .Range(T::kMinCheckSize, T::kMaxCheckSize)
      .Bool("Checked", &T::Checked, &T::SetChecked, false)
      .Enum("Layout", &T::Layout, &T::SetLayout, ImageLeft, ZyImageTextLayoutInfo())
      .Int("Margin", &T::Margin, &T::SetMargin, -1)
      .Int("Spacing", &T::Spacing, &T::SetSpacing, 5)
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Event("OnChange", &T::OnChange)
      .Republish({"Anchors",
                  "BiDiMode",
                  "Constraints",
                  "Caption",
                  {"Color", clBtnFace},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Enabled",
                  "Font",
                  "ParentFont",
                  "ParentBiDiMode",
                  {"ParentColor", false},
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "TabOrder",
                  {"TabStop", false},
                  "Visible",
                  "OnClick",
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

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyCheckLed::TZyCheckLed(TComponent* owner) : TZyCustomControl(owner) {
  // Starts from a fresh set rather than from ControlStyle(), so a flag the base class had set is
  // lost unless it is listed here.
  TControlStyle style;
  style.Include(csCaptureMouse);
  style.Include(csClickEvents);
  style.Include(csSetCaption);
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 125, 25);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetTabStop(false);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { UpdatePalette(sender); });
  buffer_ = std::make_unique<TBitmap>();
}

TZyCheckLed::~TZyCheckLed() = default;

void TZyCheckLed::CreateParams(TCreateParams& params) {
  // The base goes first because it fills in the params; the bits can only be cleared afterwards.
  TZyCustomControl::CreateParams(params);
  // A resize lays the lamp out again and repaints; the whole window need
  // not be redrawn on top of that.
  params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TZyCheckLed::CreateWnd() {
  TZyCustomControl::CreateWnd();
  // This is the first layout for a caption set before the window existed, since CMTextChanged
  // skips its own without a handle. A new window gets painted anyway, so nothing is invalidated.
  CalcPaintParams(false);
}

// --- Setters -----------------------------------------------------------------------------

void TZyCheckLed::SetCheckSize(int& field, int value) {
  // The range test stands before ZyStore, so a refused value never reaches the field: 9 and 41 are
  // dropped, 10 and 40 are kept. ZyStore also ends the call when the value is unchanged, which
  // saves a layout.
  if (value < kMinCheckSize || value > kMaxCheckSize || !ZyStore(field, value)) return;
  CalcPaintParams(true);
}

void TZyCheckLed::SetCheckWidth(int value) {
  SetCheckSize(checkWidth_, value);
}

void TZyCheckLed::SetCheckHeight(int value) {
  SetCheckSize(checkHeight_, value);
}

void TZyCheckLed::SetChecked(bool value) {
  // Only programmatic changes come this way. The mouse and the space key write checked_ themselves
  // and call Change on their own terms.
  ZySetProperty(*this, checked_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TZyCheckLed::SetLayout(TZyImageTextLayout value) {
  if (value < ImageLeft || value > ImageBottom || !ZyStore(layout_, value)) return;
  CalcPaintParams(true);
}

void TZyCheckLed::SetMargin(int value) {
  if (ZyStore(margin_, value)) CalcPaintParams(true);
}

void TZyCheckLed::SetSpacing(int value) {
  if (ZyStore(spacing_, value)) CalcPaintParams(true);
}

void TZyCheckLed::SetPalette(const TZyPalette* value) {
  // The contents are copied and palette_ stays the same object, so the callback wired in the
  // constructor remains attached.
  palette_->Assign(value);
}

void TZyCheckLed::UpdatePalette(TObject*) {
  // Colours do not move anything, so the stored layout stays valid and a repaint is enough.
  Repaint();
}

void TZyCheckLed::Change() {
  // A copy is called, so that a handler may free the check LED.
  if (TNotifyEvent handler = OnChange) handler(this);
}

// --- Geometry ----------------------------------------------------------------------------

void TZyCheckLed::CalcPaintParams(bool invalidate) {
  TCanvas* canvas = Canvas();
  // The caption is measured on this canvas, so it needs the control's font before the layout is
  // computed.
  canvas->Font()->Assign(Font());
  TPoint lampPos;
  CalcImageTextLayout(canvas, ClientRect(), TPoint(1, 1), Caption(), layout_, margin_, spacing_,
                      TPoint(checkWidth_, checkHeight_), lampPos, textRect_);
  // An extreme Margin puts the lamp at the end of the integer range; its far
  // corner stops there instead of wrapping around to the other end.
  const auto farEdge = [](int start, int size) {
    // The sum is formed in 64 bits and then capped: a start of 2147483640 with a size of 20 gives
    // 2147483660, which becomes 2147483647.
    return static_cast<int>(
        std::min<std::int64_t>(std::int64_t{start} + size, std::numeric_limits<int>::max()));
  };
  lampRect_ = TRect(lampPos.X, lampPos.Y, farEdge(lampPos.X, checkWidth_), farEdge(lampPos.Y, checkHeight_));
  if (invalidate) Invalidate();
}

// --- Paint -------------------------------------------------------------------------------

void TZyCheckLed::DrawGlyph(TGlyphKind kind, const TRect& rect, TCanvas* canvas) const {
  // A copy, because each DrawFrame3D call shrinks the rectangle by its ring. Four rings take 8
  // pixels from each dimension: a 20 x 13 lamp keeps a 12 x 5 lit area, and the smallest size of
  // 10 still leaves 2.
  TRect r = rect;
  if (kind == gkChecked)
    DrawFrame3D(canvas, r, clBlack, clBtnHighlight, 1);
  else
    DrawFrame3D(canvas, r, clBtnHighlight, clBlack, 1);
  DrawFrame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
  DrawFrame3D(canvas, r, clBtnFace, clBtnFace, 1);
  DrawFrame3D(canvas, r, clBlack, clBtnHighlight, 1);
  if (kind == gkHovered) {
    const std::unique_ptr<TBitmap> pattern = CreateDitherPattern(palette_->Low(), palette_->High());
    canvas->Brush()->SetBitmap(pattern.get());
    canvas->FillRect(r);
    // The pattern is freed at the end of this block, so the brush must let go of it first.
    canvas->Brush()->SetBitmap(nullptr);
  } else {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(kind == gkChecked ? palette_->High() : palette_->Low());
    canvas->FillRect(r);
  }
}

void TZyCheckLed::Paint() {
  buffer_->SetSize(ClientWidth(), ClientHeight());
  TCanvas* canvas = buffer_->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  // Checked wins over hovered: with both set the lamp is drawn as gkChecked, so hovering shows
  // only on an unchecked lamp.
  DrawGlyph(hover_ && !checked_ ? gkHovered : checked_ ? gkChecked : gkUnchecked, lampRect_, canvas);
  canvas->Font()->Assign(Font());
  // DrawGlyph left its own colour in the brush; the caption's background needs the control's
  // colour again.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  if (!Caption().empty()) {
    TRect text = textRect_;
    if (Enabled()) {
      DrawText(canvas, Caption(), text, DT_SINGLELINE | DT_VCENTER);
    } else {
      // Disabled: the caption engraved, a light copy under a shadowed one.
      canvas->Brush()->SetStyle(bsClear);
      canvas->Font()->SetColor(clBtnHighlight);
      TRect light = text;
      OffsetRect(light, 1, 1);
      DrawText(canvas, Caption(), light, DT_SINGLELINE | DT_VCENTER);
      // The brush is still clear here, so this pass does not fill over the light copy already
      // drawn.
      canvas->Font()->SetColor(clBtnShadow);
      DrawText(canvas, Caption(), text, DT_SINGLELINE | DT_VCENTER);
    }
  }
  if (focused_) {
    TRect frame = textRect_;
    InflateRect(frame, 1, 1);
    DrawFrame3D(canvas, frame, clBlack, clBlack, 1);
  }
  Canvas()->Draw(0, 0, buffer_.get());
}

// --- Input -------------------------------------------------------------------------------

void TZyCheckLed::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseDown(button, shift, x, y);
  // The base call can run a user handler that frees the control; no member may be touched before
  // this test.
  if (!self) return;
  if (button == mbLeft && Enabled() && PtInRect(lampRect_, TPoint(x, y))) {
    // The lamp flips at once as feedback, but Change waits for the release, so a press that is
    // abandoned never reports a change.
    pressed_ = true;
    saved_ = checked_;
    checked_ = !checked_;
    Repaint();
  }
  // SetFocus refuses a control that cannot take the focus (hidden, or on a
  // hidden form), so ask first.
  if (TabStop() && CanFocus()) SetFocus();
}

void TZyCheckLed::MouseMove(TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseMove(shift, x, y);
  if (!self) return;
  // True only when the mouse crosses the lamp's edge, so moves within or outside it cause no
  // repainting.
  if (ZyStore(hover_, PtInRect(lampRect_, TPoint(x, y)))) Invalidate();
}

void TZyCheckLed::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseUp(button, shift, x, y);
  if (!self || !pressed_) return;
  // Cleared before Change runs: a handler that disables the control reaches CancelPress, which
  // would otherwise undo the toggle just confirmed.
  pressed_ = false;
  if (PtInRect(lampRect_, TPoint(x, y))) {
    Change();
  } else {
    // Released off the lamp: an unchecked lamp went to true on the press, saved_ holds false, and
    // it returns to false without OnChange.
    checked_ = saved_;
    Repaint();
  }
}

void TZyCheckLed::CancelPress() {
  // Without a press saved_ is left over from an earlier one and must not be restored.
  if (!pressed_) return;
  pressed_ = false;
  checked_ = saved_;
  Repaint();
}

// Space toggles and reports in one step, with no press to cancel. The key is then still passed to
// the base, unless the change handler freed the control.
void TZyCheckLed::KeyPress(char32_t& key) {
  if (key == U' ') {
    TComponentRef<TControl> self(this);
    checked_ = !checked_;
    Repaint();
    Change();
    if (!self) return;
  }
  TZyCustomControl::KeyPress(key);
}

void TZyCheckLed::WMSize(TMessage& message) {
  TZyCustomControl::WMSize(message);
  CalcPaintParams(true);
}

void TZyCheckLed::CMTextChanged(TMessage& message) {
  TZyCustomControl::CMTextChanged(message);
  // Without a window the layout waits for CreateWnd, which uses the caption current by then.
  if (HandleAllocated()) CalcPaintParams(true);
}

void TZyCheckLed::CMFontChanged(TMessage& message) {
  TZyCustomControl::CMFontChanged(message);
  // The caption's extent depends on the font, so both rectangles may move.
  CalcPaintParams(true);
}

void TZyCheckLed::CMEnabledChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::CMEnabledChanged(message);
  if (!self) return;
  // A disabled check LED gets no more input: a press in progress ends
  // without toggling, and the lamp no longer hovers.
  if (!Enabled()) {
    hover_ = false;
    CancelPress();
  }
  // Needed in both directions, because the caption switches between plain and engraved;
  // CancelPress repaints only when a press was pending.
  Repaint();
}

void TZyCheckLed::WMSetFocus(TMessage& message) {
  focused_ = true;
  Repaint();
  // The base comes last and nothing touches the object after it, so no TComponentRef is needed
  // here.
  TZyCustomControl::WMSetFocus(message);
}

void TZyCheckLed::WMKillFocus(TMessage& message) {
  focused_ = false;
  Repaint();
  TZyCustomControl::WMKillFocus(message);
}

void TZyCheckLed::CMMouseLeave(TMessage& message) {
  // Once the mouse has left the control, no MouseMove arrives to clear the flag, and the lamp
  // would stay dithered.
  hover_ = false;
  Repaint();
  TZyCustomControl::CMMouseLeave(message);
}

void TZyCheckLed::WMCancelMode(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMCancelMode(message);
  // Cancelling the mode ends the mouse capture, so the matching MouseUp may never come; the press
  // is undone here instead.
  if (self) CancelPress();
}

}  // namespace zuvovez
