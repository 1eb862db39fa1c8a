/*
 * Draws one of six outlines with a pen and a brush that the shape owns. Changes to either, or to
 * the shape kind, end in Invalidate, and the next Paint asks ShapeRect for the area and picks the
 * canvas call. ShapeRect does the squaring and centring, so Paint treats a square like a rectangle
 * and a circle like an ellipse.
 */
#include "zuvovez/host/stdctrls/Shape.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

// The names follow the enumerators' order from 0. The function-local static is built on first use,
// so it is ready when kRegistered needs it during static initialisation.
const TEnumInfo& ShapeTypeInfo() {
  static const TEnumInfo info(
      "TShapeType", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
  return info;
}

namespace {

const bool kRegistered = [] {
  RegisterControlProperties();
  using S = TShape;
  Publish<S>("TShape", "TGraphicControl")
      .Object("Brush", &S::Brush, &S::SetBrush)
      .Object("Pen", &S::Pen, &S::SetPen)
      .Enum("Shape", &S::Shape, &S::SetShape, stRectangle, ShapeTypeInfo())
      .Republish({"Align",          "Anchors",     "Constraints",    "DragCursor",  "DragKind",
                  "DragMode",       "Enabled",     "ParentShowHint", "ShowHint",    "Visible",
                  "OnContextPopup", "OnDragDrop",  "OnDragOver",     "OnEndDock",   "OnEndDrag",
                  "OnMouseDown",    "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  SetBounds(0, 0, 65, 65);
  pen_->OnChange = [this](TObject*) { Invalidate(); };
  brush_->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() {
  // The callbacks capture this, so they are detached before the members and the base class are
  // torn down.
  pen_->OnChange = nullptr;
  brush_->OnChange = nullptr;
}

// --- Setters -----------------------------------------------------------------------------

void TShape::SetPen(const TPen* value) {
  // Copying into the owned pen keeps its OnChange and the pointer Pen() hands out; null is
  // ignored.
  if (value) pen_->Assign(value);
}

void TShape::SetBrush(const TBrush* value) {
  if (value) brush_->Assign(value);
}

void TShape::SetShape(TShapeType value) {
  // An enum based on int can carry any cast value, hence the range test.
  if (value < stRectangle || value > stCircle || value == shape_) return;
  shape_ = value;
  Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

TRect TShape::ShapeRect() const {
  // A pen wider than the control still leaves a drawable rectangle.
  const int inset = std::min(pen_->Width() / 2, std::min(Width(), Height()) / 2);
  // The inset is half the pen width, since the stroke is centred on the outline: a pen of 5 in a
  // 65 x 65 control gives 2 and leaves 61 x 61.
  int x = inset, y = inset;
  int w = std::max(0, Width() - 2 * inset);
  int h = std::max(0, Height() - 2 * inset);
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    // In a 100 x 60 control with a pen of 1, side is 60 and x becomes 20, so the square spans 20
    // .. 80.
    const int side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  return TRect(x, y, x + w, y + h);
}

// --- Paint -------------------------------------------------------------------------------

void TShape::Paint() {
  TCanvas* canvas = Canvas();
  canvas->SetPen(pen_.get());
  canvas->SetBrush(brush_.get());
  const TRect r = ShapeRect();
  // Corners scale with the shorter side: 65 gives 16.
  const int corner = std::min(r.Width(), r.Height()) / 4;
  switch (shape_) {
    case stRectangle:
    case stSquare:
      canvas->Rectangle(r);
      break;
    case stRoundRect:
    case stRoundSquare:
      canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
      break;
    case stEllipse:
    case stCircle:
      canvas->Ellipse(r);
      break;
  }
}

}  // namespace zuvovez
