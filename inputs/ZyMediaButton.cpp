#include "zuvovez/inputs/ZyMediaButton.h"

#include <algorithm>
#include <string>

#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyButtonTypeInfo() {
  static const TEnumInfo info("TZyButtonType", {"btPower", "btPlay", "btPause", "btStop", "btPrev", "btBack",
                                                "btStep", "btNext", "btRecord", "btEject"});
  return info;
}

TZyButtonSet ZyAllButtons() {
  return TZyButtonSet::FromMask(1023);
}

namespace {

// The symbol part of each glyph's resource name, in the order of
// TZyButtonType, and the prefix of each state.
const char* const kSymbolNames[] = {"BTPOWER", "BTPLAY", "BTPAUSE", "BTSTOP",   "BTPREV",
                                    "BTBACK",  "BTSTEP", "BTNEXT",  "BTRECORD", "BTEJECT"};
const char* const kStatePrefixes[] = {"EN", "DI"};

const bool kRegistered = [] {
  using B = TZyMediaButton;
  Publish<B>("TZyMediaButton", "TZyCustomControl")
      .Enum("ButtonType", &B::ButtonType, &B::SetButtonType, btPause, ZyButtonTypeInfo())
      .Color("FocusColor", &B::FocusColor, &B::SetFocusColor, clBlue)
      .Republish({"Anchors",        "Constraints", "DragCursor", "DragKind", "DragMode",     "Enabled",
                  "ParentShowHint", "PopupMenu",   "ShowHint",   "TabOrder", {"TabStop", 0}, "Visible",
                  "OnClick",        "OnKeyDown",   "OnKeyPress", "OnKeyUp",  "OnDragDrop",   "OnDragOver",
                  "OnEndDock",      "OnEndDrag",   "OnEnter",    "OnExit",   "OnMouseDown",  "OnMouseMove",
                  "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyMediaButton::TZyMediaButton(TComponent* owner) : TZyCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 40, 15);
  SetTabStop(false);
  LoadBitmaps();
}

TZyMediaButton::~TZyMediaButton() {
  // A button freed while pressed by Space still holds the mouse.
  if (tracking_) SetMouseCapture(false);
  DestroyBitmaps();
}

// --- Setters -----------------------------------------------------------------------------

void TZyMediaButton::SetButtonType(TZyButtonType value) {
  // A value outside the enumeration (from code) would index past the names.
  if (value > btEject || !ZyStore(buttonType_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyMediaButton::SetFocusColor(TColor value) {
  ZySetProperty(*this, focusColor_, value);
}

void TZyMediaButton::LoadBitmaps() {
  DestroyBitmaps();
  for (int state = mgEnabled; state <= mgDisabled; ++state) {
    glyphs_[state] = std::make_unique<TBitmap>();
    glyphs_[state]->LoadFromResourceName(std::string(kStatePrefixes[state]) + "_" +
                                         kSymbolNames[buttonType_]);
  }
  transparentColor_ = clOlive;
}

void TZyMediaButton::DestroyBitmaps() {
  for (std::unique_ptr<TBitmap>& glyph : glyphs_) glyph.reset();
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZyMediaButton::GlyphRect() const {
  const TBitmap* g = glyphs_[Enabled() ? mgEnabled : mgDisabled].get();
  const int cw = ClientWidth(), ch = ClientHeight();
  // The face inside the two frame rings bounds the glyph's size; a button too
  // small for the whole glyph draws it squeezed.
  const TRect face(2, 2, cw - 2, ch - 2);
  const int left = cw / 2 - g->Width() / 2;
  const int top = ch / 2 - g->Height() / 2 + (down_ ? 1 : 0);
  return Bounds(left, top, std::min(face.Right, g->Width()), std::min(face.Bottom - 1, g->Height()));
}

// --- Paint -------------------------------------------------------------------------------

void TZyMediaButton::DrawButton() {
  TCanvas* canvas = Canvas();
  const int cw = ClientWidth(), ch = ClientHeight();
  const TColor c1 = down_ ? clBtnFace : clBtnHighlight;
  const TColor c2 = down_ ? clBtnHighlight : clBtnShadow;
  const int steps = std::max(2, ch / 10);
  const TRect face(2, 2, cw - 2, ch - 2);
  // The gradient needs a face at least one pixel high.
  if (face.Bottom > face.Top) DrawGradient(canvas, face, c1, c2, voVertical, steps);

  TBitmap* glyph = glyphs_[Enabled() ? mgEnabled : mgDisabled].get();
  const TRect dest = GlyphRect();
  if (!IsRectEmpty(dest)) {
    canvas->Brush()->SetStyle(bsClear);
    canvas->BrushCopy(dest, glyph, TRect(0, 0, glyph->Width(), glyph->Height()), transparentColor_);
  }

  TRect r = ClientRect();
  const TColor outline = focused_ ? focusColor_ : clBlack;
  DrawFrame3D(canvas, r, outline, outline, 1);
  if (down_)
    DrawFrame3D(canvas, r, clBtnShadow, clBtnFace, 1);
  else
    DrawFrame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
}

void TZyMediaButton::Paint() {
  DrawButton();
}

// --- Input -------------------------------------------------------------------------------

void TZyMediaButton::DoMouseDown(int x, int y) {
  if (!PtInRect(ClientRect(), TPoint{x, y})) return;
  tracking_ = true;
  down_ = true;
  SetMouseCapture(true);
  Repaint();
}

void TZyMediaButton::CancelPress() {
  const bool wasDown = down_;
  const bool wasTracking = tracking_;
  tracking_ = false;
  down_ = false;
  if (wasTracking) SetMouseCapture(false);
  if (wasDown) Repaint();
}

void TZyMediaButton::WMLButtonDown(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMLButtonDown(message);
  if (!self) return;
  const TPoint p = LParamToPoint(message.LParam);
  DoMouseDown(p.X, p.Y);
  // SetFocus raises for a button that cannot take the focus (hidden, or on
  // no form); a press must not throw out of the mouse handler.
  if (TabStop() && CanFocus()) SetFocus();
}

void TZyMediaButton::WMLButtonDblClk(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMLButtonDblClk(message);
  if (!self) return;
  const TPoint p = LParamToPoint(message.LParam);
  DoMouseDown(p.X, p.Y);
}

void TZyMediaButton::WMMouseMove(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMMouseMove(message);
  if (!self || !tracking_) return;
  const TPoint p = LParamToPoint(message.LParam);
  if (PtInRect(ClientRect(), p) != down_) {
    down_ = !down_;
    Repaint();
  }
}

void TZyMediaButton::WMLButtonUp(TMessage& message) {
  SetMouseCapture(false);
  if (tracking_ && down_) {
    down_ = false;
    Repaint();
  }
  tracking_ = false;
  // The inherited handling fires OnClick for a release inside, then OnMouseUp.
  TZyCustomControl::WMLButtonUp(message);
}

void TZyMediaButton::WMCancelMode(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMCancelMode(message);
  if (self) CancelPress();
}

void TZyMediaButton::CMEnabledChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::CMEnabledChanged(message);
  if (!self) return;
  // A disabled button gets no more input: a press in progress ends here.
  if (!Enabled()) CancelPress();
  Repaint();
}

void TZyMediaButton::WMSetFocus(TMessage& message) {
  focused_ = true;
  Repaint();
  TZyCustomControl::WMSetFocus(message);
}

void TZyMediaButton::WMKillFocus(TMessage& message) {
  focused_ = false;
  // Space released elsewhere would leave the button down and holding the
  // mouse: losing the focus ends the press without a click.
  CancelPress();
  Repaint();
  TZyCustomControl::WMKillFocus(message);
}

void TZyMediaButton::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::KeyDown(key, shift);
  if (!self) return;
  if (!down_ && key == VK_SPACE) DoMouseDown(0, 0);
}

void TZyMediaButton::KeyUp(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::KeyUp(key, shift);
  if (!self || key != VK_SPACE) return;
  SetMouseCapture(false);
  const bool click = tracking_ && down_;
  // The state is idle before OnClick runs: its handler may free the button.
  tracking_ = false;
  if (click) {
    down_ = false;
    Repaint();
    Click();
  }
}

}  // namespace zuvovez
