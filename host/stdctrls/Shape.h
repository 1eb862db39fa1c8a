// TShape: a rectangle, square, rounded rectangle or square, ellipse or
// circle drawn with its Pen and filled with its Brush. The square and the
// circle take the shorter side and are centred.
#pragma once

#include <memory>

#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Pen.h"

namespace zuvovez {

enum TShapeType : int { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* owner);
  ~TShape() override;

  // The shape owns its pen and brush; the setters copy the values.
  TPen* Pen() const { return pen_.get(); }
  void SetPen(const TPen* value);
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(const TBrush* value);
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType value);

  // The rectangle the outline is drawn in (inside the pen's width).
  TRect ShapeRect() const;

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  TShapeType shape_ = stRectangle;
};

const TEnumInfo& ShapeTypeInfo();

}  // namespace zuvovez
