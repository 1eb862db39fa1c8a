// TCustomZyGradient and TZyGradient: a rectangle filled with a linear colour
// gradient in bands, from StartColor at the top (or left) to EndColor at the
// bottom (or right), as a backdrop for instrument panels.
#pragma once

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TCustomZyGradient : public TZyGraphicImageControl {
 public:
  // --- Construction ---
  explicit TCustomZyGradient(TComponent* owner);
  ~TCustomZyGradient() override;

  // --- Setters --- (each repaints at once)
  TColor StartColor() const { return startColor_; }
  void SetStartColor(TColor value);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor value);
  // The thickness of each band in pixels; 0 and negative values are ignored.
  int ColorWidth() const { return colorWidth_; }
  void SetColorWidth(int value);
  TZyOrientation Orientation() const { return orientation_; }
  void SetOrientation(TZyOrientation value);

 protected:
  // --- Paint ---
  void Paint() override;

 private:
  TColor startColor_ = clLime;
  TColor endColor_ = clBlack;
  int colorWidth_ = 1;
  TZyOrientation orientation_ = voVertical;
};

// The published form of TCustomZyGradient.
class TZyGradient : public TCustomZyGradient {
 public:
  using TCustomZyGradient::TCustomZyGradient;
};

}  // namespace zuvovez
