/*
 * Draws two-colour lines directly on the control's canvas, with the style deciding which colour
 * comes first and the shape deciding where the lines run. Setters drop values outside their
 * enumeration and otherwise only invalidate, so the drawing happens in the next paint. Boxes and
 * frames are built from a two-polyline helper, edge lines from a single-line helper, and both rely
 * on a line leaving out its end point.
 */
#include "zuvovez/decoration/ZyBorder.h"

#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// A local static is built on the first call, so the registration below can use it during static
// initialisation. The names follow the order of the enumerators.
const TEnumInfo& ZyBorderStyleInfo() {
  static const TEnumInfo info("TZyBorderStyle", {"bsLowered", "bsRaised"});
  return info;
}

const TEnumInfo& ZyBorderShapeInfo() {
  static const TEnumInfo info("TZyBorderShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine",
                                                 "bsLeftLine", "bsRightLine", "bsSpacer"});
  return info;
}

namespace {

// The designer's spacer outline: XOR with this colour shows on any ground.
constexpr TColor kSpacerColor = 0xFFD8CE;

// The defaults for shape, style and both colours repeat the field initialisers in the class;
// change both places together.
const bool kRegistered = [] {
  Publish<TZyBorder>("TZyBorder", "TZyGraphicControl")
      .Enum("Shape", &TZyBorder::Shape, &TZyBorder::SetShape, bsFrame, ZyBorderShapeInfo())
      .Enum("Style", &TZyBorder::Style, &TZyBorder::SetStyle, TZyBorderStyle::bsRaised, ZyBorderStyleInfo())
      .Color("ShadowColor", &TZyBorder::ShadowColor, &TZyBorder::SetShadowColor, clGreen)
      .Color("HighlightColor", &TZyBorder::HighlightColor, &TZyBorder::SetHighlightColor, clLime)
      .Republish({"Align", "Anchors", "Constraints", "ParentShowHint", "ShowHint", "Visible"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyBorder::TZyBorder(TComponent* owner) : TZyGraphicControl(owner) {
  // Not opaque: the parent shows through everywhere but the lines.
  TControlStyle style = ControlStyle();
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(50);
  SetHeight(50);
}

TZyBorder::~TZyBorder() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyBorder::SetShape(TZyBorderShape value) {
  // Rejects a number cast to the enumeration from outside its range, which the switch in Paint has
  // no case for.
  if (value < bsBox || value > bsSpacer) return;
  ZySetProperty(*this, shape_, value, TZyRefresh::Invalidate);
}

void TZyBorder::SetStyle(TZyBorderStyle value) {
  if (value != TZyBorderStyle::bsLowered && value != TZyBorderStyle::bsRaised) return;
  ZySetProperty(*this, style_, value, TZyRefresh::Invalidate);
}

void TZyBorder::SetShadowColor(TColor value) {
  ZySetProperty(*this, shadowColor_, value, TZyRefresh::Invalidate);
}

void TZyBorder::SetHighlightColor(TColor value) {
  ZySetProperty(*this, highlightColor_, value, TZyRefresh::Invalidate);
}

// --- Paint -------------------------------------------------------------------------------

void TZyBorder::BevelRect(int left, int top, int right, int bottom, TColor a, TColor b) {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(a);
  // The omitted end points make the two halves meet without overlap. For corners 0 and 49, the
  // first polyline colours (0, 49) but stops before (49, 0); the second starts at (49, 0) and
  // stops before (0, 49).
  const TPoint first[] = {{left, bottom}, {left, top}, {right, top}};
  canvas->Polyline(first);
  canvas->Pen()->SetColor(b);
  const TPoint second[] = {{right, top}, {right, bottom}, {left, bottom}};
  canvas->Polyline(second);
}

// The end point is not drawn, so callers pass the full width or height: from 0 to 50 colours
// pixels 0 to 49.
void TZyBorder::Line(int x1, int y1, int x2, int y2, TColor color) {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(color);
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
}

void TZyBorder::Paint() {
  TCanvas* canvas = Canvas();
  if (IsDesigning()) {
    // The clear brush keeps Rectangle to its outline. Returning here skips the line drawing, and
    // outside the designer a spacer reaches its empty case below and draws nothing.
    if (shape_ == bsSpacer) {
      canvas->Pen()->SetStyle(psDot);
      canvas->Pen()->SetMode(pmXor);
      canvas->Pen()->SetColor(kSpacerColor);
      canvas->Brush()->SetStyle(bsClear);
      canvas->Rectangle(0, 0, ClientWidth(), ClientHeight());
      return;
    }
    // Resets the pen, which a paint as a spacer may have left dotted and in XOR mode before the
    // shape was changed.
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsSolid);
  }
  canvas->Pen()->SetWidth(1);
  const bool lowered = style_ == TZyBorderStyle::bsLowered;
  // Raised puts the highlight first, at the top or left; lowered swaps the two colours.
  const TColor c1 = lowered ? shadowColor_ : highlightColor_;
  const TColor c2 = lowered ? highlightColor_ : shadowColor_;
  const int w = Width();
  const int h = Height();
  switch (shape_) {
    case bsBox:
      BevelRect(0, 0, w - 1, h - 1, c1, c2);
      break;
    case bsFrame:
      // Two single-colour rings, one pixel apart, make the groove or ridge. At 50 x 50 this one
      // spans 1 to 49 and the next 0 to 48; they cross at (48, 1) and (1, 48), where the later c1
      // wins.
      BevelRect(1, 1, w - 1, h - 1, c2, c2);
      BevelRect(0, 0, w - 2, h - 2, c1, c1);
      break;
    case bsTopLine:
      Line(0, 0, w, 0, c1);
      Line(0, 1, w, 1, c2);
      break;
    case bsBottomLine:
      // The pair takes the last two rows: 48 and 49 at a height of 50.
      Line(0, h - 2, w, h - 2, c1);
      Line(0, h - 1, w, h - 1, c2);
      break;
    case bsLeftLine:
      Line(0, 0, 0, h, c1);
      Line(1, 0, 1, h, c2);
      break;
    case bsRightLine:
      Line(w - 2, 0, w - 2, h, c1);
      Line(w - 1, 0, w - 1, h, c2);
      break;
    case bsSpacer:
      break;
  }
}

}  // namespace zuvovez
