// TZyBorder: a decorative 3-D line or frame in two colours (green shades by
// default, for dark instrument panels): a box, a groove or ridge frame, one
// line along an edge, or a spacer that is seen only in the designer. It
// draws lines only; the rest of its area shows the parent.
#pragma once

#include <cstdint>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// Scoped: the bevel's TZyBevelStyle has values of the same names.
enum class TZyBorderStyle { bsLowered, bsRaised };
const TEnumInfo& ZyBorderStyleInfo();

enum TZyBorderShape : std::uint8_t {
  bsBox,
  bsFrame,
  bsTopLine,
  bsBottomLine,
  bsLeftLine,
  bsRightLine,
  bsSpacer
};
const TEnumInfo& ZyBorderShapeInfo();

class TZyBorder : public TZyGraphicControl {
 public:
  // --- Construction ---
  explicit TZyBorder(TComponent* owner);
  ~TZyBorder() override;

  // --- Setters --- (each invalidates: the border is drawn with the next paint)
  TZyBorderShape Shape() const { return shape_; }
  void SetShape(TZyBorderShape value);
  TZyBorderStyle Style() const { return style_; }
  void SetStyle(TZyBorderStyle value);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor value);
  TColor HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(TColor value);

 protected:
  // --- Paint ---
  void Paint() override;

 private:
  // Two polylines: left column and top row in a, right column and bottom
  // row in b (each segment without its end point).
  void BevelRect(int left, int top, int right, int bottom, TColor a, TColor b);
  void Line(int x1, int y1, int x2, int y2, TColor color);

  TZyBorderShape shape_ = bsFrame;
  TZyBorderStyle style_ = TZyBorderStyle::bsRaised;
  TColor shadowColor_ = clGreen;
  TColor highlightColor_ = clLime;
};

}  // namespace zuvovez
