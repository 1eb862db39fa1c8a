// TZyShadowButton: a windowless push button drawn as a flat face with a
// solid drop shadow Depth pixels down and to the right, and a centred
// caption. While pressed the face moves 2 pixels towards its shadow and the
// shadow 1 pixel back, so the button looks pushed in. It fires OnClick once
// for each press and release with the pointer on the face. With Transparent
// the pixels in Color are left out, so the parent shows around the button.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Pen.h"

namespace zuvovez {

class TZyShadowButton : public TZyGraphicControl {
 public:
  explicit TZyShadowButton(TComponent* owner);
  ~TZyShadowButton() override = default;

  // The owned fill and outline of the face; setting copies the values, and
  // any change of them repaints.
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(const TBrush* value);
  TPen* Pen() const { return pen_.get(); }
  void SetPen(const TPen* value);
  // The shadow's offset in pixels; values of 2 or less are ignored.
  int Depth() const { return depth_; }
  void SetDepth(int value);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor value);
  // Leaves the pixels of Color unpainted; the control is opaque only without it.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  // Whether the face is drawn pressed, and whether a press is in progress.
  bool Down() const { return down_; }
  bool Tracking() const { return tracking_; }

  struct TGeometry {
    TRect Face;    // the face where it is drawn now
    TRect Shadow;  // the shadow where it is drawn now
    TRect Hit;     // the face in its up position: where a press counts
  };
  // The rectangles for the current size, pen, depth and pressed state; both
  // painting and the mouse use them. All three are empty when the depth and
  // the pen leave no room for a face.
  TGeometry Geometry() const;

 protected:
  void Paint() override;
  // The platform's click detection fires nothing: the button fires OnClick
  // itself at a completed release.
  void Click() override {}
  // Starts a press when (x, y) lies on the face.
  void DoMouseDown(int x, int y);

  void WMLButtonDown(TMessage& message) override;
  void WMLButtonDblClk(TMessage& message) override;
  void WMMouseMove(TMessage& message) override;
  void WMLButtonUp(TMessage& message) override;
  // The form took the mouse away (the button was hidden, disabled or
  // removed while pressed): the press ends without a click.
  void WMCancelMode(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;

 private:
  void StyleChanged(TObject* sender);

  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;
  // The off-screen picture of each paint, kept so that a paint at an
  // unchanged size allocates nothing.
  std::unique_ptr<TBitmap> image_;
  TRect hit_;  // the face at the last press
  int depth_ = 4;
  TColor shadowColor_ = clBtnShadow;
  bool transparent_ = false;
  bool tracking_ = false;
  bool down_ = false;
};

}  // namespace zuvovez
