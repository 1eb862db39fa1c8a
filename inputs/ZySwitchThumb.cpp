/*
 * Draws the knob of a TZySwitch and turns mouse input on it into moves of that switch. The knob
 * keeps no offset of its own: its place comes from the switch's ThumbRect and Offset, and mouse
 * points are converted to the switch's client coordinates before they are passed on. A drag lasts
 * from a left press until a button release or a cancel, and the pointer is confined for the same
 * span.
 */
#include "zuvovez/inputs/ZySwitchThumb.h"

#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/inputs/ZySwitch.h"

namespace zuvovez {

// --- Construction ------------------------------------------------------------------------

TZySwitchThumb::TZySwitchThumb(TComponent* owner) : TZyCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  bitmap_ = std::make_unique<TBitmap>();
  // Without a parent yet nothing is recoloured; the palette's starting
  // colours are the strip's key colours anyway.
  LoadBitmaps();
}

TZySwitchThumb::~TZySwitchThumb() {
  // A thumb freed in the middle of a drag must not leave the pointer confined.
  if (dragging_) ClipCursor(nullptr);
}

void TZySwitchThumb::LoadBitmaps() {
  // Reloaded on every call, because recolouring replaces the key colours and a second pass over
  // the same bitmap would not find them.
  bitmap_->LoadFromResourceName(orientation_ == voHorizontal ? "HZYSWITCH_THUMB" : "VZYSWITCH_THUMB");
  // Three frames stand side by side, so a strip 30 pixels wide gives frames of 10.
  fw_ = bitmap_->Width() / 3;
  fh_ = bitmap_->Height();
  if (const TZySwitch* s = Switch()) PaletteToBMP(bitmap_.get(), clGreen, clLime, s->Palette());
}

// --- Setters -----------------------------------------------------------------------------

void TZySwitchThumb::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  if (value == orientation_) return;
  orientation_ = value;
  LoadBitmaps();
  // Placed last: ThumbRect reads both the new orientation and the new frame size.
  CalcPaintParams(true);
}

// --- Geometry ----------------------------------------------------------------------------

TZySwitch* TZySwitchThumb::Switch() const {
  // Null without a parent or under another kind of parent, so callers test the result.
  return dynamic_cast<TZySwitch*>(Parent());
}

void TZySwitchThumb::CalcPaintParams(bool repaint) {
  const TZySwitch* s = Switch();
  if (!s) return;
  // Keeps the size message that SetBoundsRect can raise from starting a second placement in
  // WMSize.
  placing_ = true;
  TComponentRef<TControl> self(this);
  SetBoundsRect(s->ThumbRect(s->Offset()));
  if (!self) return;
  placing_ = false;
  if (repaint) Repaint();
}

TPoint TZySwitchThumb::ToSwitch(int x, int y) const {
  const TZySwitch* s = Switch();
  return s ? s->ScreenToClient(ClientToScreen(TPoint{x, y})) : TPoint{x, y};
}

// --- Paint -------------------------------------------------------------------------------

void TZySwitchThumb::Paint() {
  // Frame 0 unlit, 1 Low, 2 High: one for being enabled, one for the focus.
  const TZySwitch* s = Switch();
  // Enabled with the focus gives 2, so 10-pixel frames are copied from x = 20.
  const int k = s ? (s->Enabled() ? 1 : 0) + (s->Focused() ? 1 : 0) : 0;
  Canvas()->CopyRect(ClientRect(), bitmap_->Canvas(), Bounds(k * fw_, 0, fw_, fh_));
}

// --- Input -------------------------------------------------------------------------------

void TZySwitchThumb::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseDown(button, shift, x, y);
  if (!self) return;
  TZySwitch* s = Switch();
  if (!s) return;
  if (button == mbLeft) {
    dragging_ = true;
    const TPoint origin = s->ClientOrigin();
    // ClipCursor takes screen coordinates, hence the client origin.
    const TRect confine = Bounds(origin.X, origin.Y, s->ClientWidth(), s->ClientHeight());
    ClipCursor(&confine);
  }
  const TPoint p = ToSwitch(x, y);
  // Comes last, since the switch's OnChange may free the thumb.
  s->MouseDown(button, shift, p.X, p.Y);
}

void TZySwitchThumb::MouseMove(TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseMove(shift, x, y);
  if (!self) return;
  TZySwitch* s = Switch();
  if (!s) return;
  const TPoint p = ToSwitch(x, y);
  if (dragging_) {
    // The thumb snaps from cell to cell; OnChange may free the switch.
    s->MoveThumb(p.X, p.Y);
    if (!self) return;
  }
  s->MouseMove(shift, p.X, p.Y);
}

void TZySwitchThumb::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::MouseUp(button, shift, x, y);
  if (!self) return;
  // Ends the drag before the switch's handlers run, whichever button was released.
  EndDrag();
  TZySwitch* s = Switch();
  if (!s) return;
  const TPoint p = ToSwitch(x, y);
  s->MouseUp(button, shift, p.X, p.Y);
}

void TZySwitchThumb::EndDrag() {
  // Without a drag the pointer's confinement is left alone.
  if (!dragging_) return;
  dragging_ = false;
  ClipCursor(nullptr);
}

void TZySwitchThumb::WMCancelMode(TMessage& message) {
  EndDrag();
  TZyCustomControl::WMCancelMode(message);
}

void TZySwitchThumb::WMSize(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyCustomControl::WMSize(message);
  if (self && !placing_) CalcPaintParams(false);
}

}  // namespace zuvovez
