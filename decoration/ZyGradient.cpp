/*
 * Renders a banded colour gradient into an off-screen bitmap and leaves showing it to the base
 * class's Paint. The setters filter out values the drawing could not use, then store the rest
 * through a shared helper that also triggers the refresh. Paint reads the stored colours, band
 * width and orientation afresh, so no gradient state is kept between paints.
 */
#include "zuvovez/decoration/ZyGradient.h"

#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {

// The published defaults repeat the field initialisers of TCustomZyGradient; change both places
// together.
const bool kRegistered = [] {
  Publish<TCustomZyGradient>("TCustomZyGradient", "TZyGraphicImageControl");
  Publish<TZyGradient>("TZyGradient", "TCustomZyGradient")
      .Color("StartColor", &TZyGradient::StartColor, &TZyGradient::SetStartColor, clLime)
      .Color("EndColor", &TZyGradient::EndColor, &TZyGradient::SetEndColor, clBlack)
      .Int("ColorWidth", &TZyGradient::ColorWidth, &TZyGradient::SetColorWidth, 1)
      .Enum("Orientation", &TZyGradient::Orientation, &TZyGradient::SetOrientation, voVertical,
            ZyOrientationInfo())
      .Republish({"Anchors",     "Constraints",    "Align",       "DragCursor", "DragKind",  "DragMode",
                  "Hint",        "ParentShowHint", "PopupMenu",   "ShowHint",   "Visible",   "OnClick",
                  "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnEndDock",  "OnEndDrag", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TCustomZyGradient::TCustomZyGradient(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  // The gradient covers the whole client area, so nothing behind the control needs to show
  // through. The flags are added to the inherited style.
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(150);
  SetHeight(150);
}

TCustomZyGradient::~TCustomZyGradient() = default;

// --- Setters -----------------------------------------------------------------------------

void TCustomZyGradient::SetStartColor(TColor value) {
  ZySetProperty(*this, startColor_, value);
}

void TCustomZyGradient::SetEndColor(TColor value) {
  ZySetProperty(*this, endColor_, value);
}

void TCustomZyGradient::SetColorWidth(int value) {
  // The bands advance by this width, so it must stay positive.
  if (value <= 0) return;
  // With the default height of 150 and vertical orientation, a width of 10 gives 15 bands.
  ZySetProperty(*this, colorWidth_, value);
}

void TCustomZyGradient::SetOrientation(TZyOrientation value) {
  // Any other number cast to the enumeration is ignored and the current orientation stays.
  if (value != voVertical && value != voHorizontal) return;
  ZySetProperty(*this, orientation_, value);
}

// --- Paint -------------------------------------------------------------------------------

void TCustomZyGradient::Paint() {
  const int w = ClientWidth();
  const int h = ClientHeight();
  // The gradient divides by its length: an empty control paints nothing.
  if (w <= 0 || h <= 0) return;
  // The bands cover the whole bitmap, so it is sized but not cleared.
  PrepareBitmap(w, h);
  // The rectangle starts at 0, 0 because it is in bitmap coordinates, and it must match the size
  // just prepared: a smaller one would leave uncleared pixels in view.
  DrawGradient(BitmapCanvas(), TRect(0, 0, w, h), startColor_, endColor_, orientation_, colorWidth_);
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
