// TZyProgressBar: a progress bar inside a bevel. The filled part is cut out
// of a colour gradient that spans the whole bar, from StartColor at the
// bar's origin to EndColor at its far end, so a growing bar reveals more and
// more of it; with PlainColors the fill is the highlight colour. The fill is
// a row of blocks with two-pixel gaps or, with Smooth, one piece.
// Horizontal bars fill from the left, vertical bars from the bottom.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TZyProgressBar : public TZyGraphicImageControl {
 public:
  // --- Construction ---
  explicit TZyProgressBar(TComponent* owner);
  ~TZyProgressBar() override;
  // Applies the stored Min, Max and Position together, so that a range
  // wholly above 100 (Min is read before Max) loads as stored.
  void Loaded() override;

  // --- Setters ---
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value);
  int Min() const { return min_; }
  // Accepted only strictly below Max; raises Position to it.
  void SetMin(int value);
  int Max() const { return max_; }
  // Accepted only strictly above Min; lowers Position to it.
  void SetMax(int value);
  int Position() const { return position_; }
  // Clamped into Min .. Max; a new value is stored and painted.
  void SetPosition(int value);
  TColor StartColor() const { return startColor_; }
  void SetStartColor(TColor value);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor value);
  bool PlainColors() const { return plainColors_; }
  void SetPlainColors(bool value);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value);
  TZyOrientation Orientation() const { return orientation_; }
  // Swaps Width and Height, except while a stored form is read.
  void SetOrientation(TZyOrientation value);
  // The increment of StepIt; a plain value.
  int Step() const { return step_; }
  void SetStep(int value) { step_ = value; }

  // Position + Step and Position + delta, clamped into the range (sums
  // beyond the int range end at the bound).
  void StepIt();
  void StepBy(int delta);
  // Position as a whole percentage of the range.
  int GetPercentDone() const;

 protected:
  // --- Paint ---
  void Paint() override;

 private:
  void BevelModified(TObject* sender);
  // Sizes and fills the gradient for the inner rectangle r, unless it is up
  // to date.
  void CreateGradient(const TRect& r);
  // The fill of a horizontal and of a vertical bar inside r.
  void DrawHori(const TRect& r);
  void DrawVert(const TRect& r);

  std::unique_ptr<TZyBevel> bevel_;
  int min_ = 0;
  int max_ = 100;
  int position_ = 100;
  TColor startColor_ = clNavy;
  TColor endColor_ = clAqua;
  bool plainColors_ = false;
  bool smooth_ = false;
  TZyOrientation orientation_ = voHorizontal;
  int step_ = 10;
  TZyStoredRange stored_;

  // The gradient of the whole inner rectangle, and whether a colour or the
  // orientation changed since it was filled.
  std::unique_ptr<TBitmap> gradient_;
  bool rebuild_ = true;
};

}  // namespace zuvovez
