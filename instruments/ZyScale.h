// TZyScale: a strip of evenly spaced numeric labels to sit beside a bar
// instrument. Its length is divided into Ticks + 1 equal cells, each holding
// one value from Min upwards in steps of (Max - Min) div Ticks; values at or
// above PeakLevel are written in PeakColor. Optional short marks point at
// the cell centres. A horizontal scale runs from left to right, a vertical
// one from bottom to top.
#pragma once

#include <cstdint>
#include <string>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/TextLayout.h"

namespace zuvovez {

class TZyScale : public TZyGraphicControl {
 public:
  // --- Construction ---
  explicit TZyScale(TComponent* owner);
  ~TZyScale() override;

  // --- Setters ---
  // None of them clamps or cross-checks: Max may lie below Min (the values
  // then fall) and PeakLevel outside the range.
  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  // The number of intervals; Ticks + 1 labels are drawn.
  int Ticks() const { return ticks_; }
  void SetTicks(int value);
  TZyOrientation Orientation() const { return orientation_; }
  // Swaps Width and Height keeping Left and Top, except while loading.
  void SetOrientation(TZyOrientation value);
  bool ScaleVisible() const { return scaleVisible_; }
  void SetScaleVisible(bool value);
  bool LeadingZero() const { return leadingZero_; }
  void SetLeadingZero(bool value);
  // The least number of digits with LeadingZero.
  int Digits() const { return digits_; }
  void SetDigits(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  TColor ScaleColor() const { return scaleColor_; }
  void SetScaleColor(TColor value);
  int PeakLevel() const { return peakLevel_; }
  void SetPeakLevel(int value);
  TColor PeakColor() const { return peakColor_; }
  void SetPeakColor(TColor value);

  // The text of a label: with LeadingZero zero-padded to Digits digits after
  // any minus sign, else the plain decimal value.
  std::string FormatNum(std::int64_t value) const;

 protected:
  // --- Geometry ---
  // Cell i (0 holds Min) of the current size and tick count; empty when the
  // scale has no cells: Ticks below 0, or more cells than pixels.
  int CellCount() const;
  TRect CellRect(int i) const;

  // --- Paint ---
  void Paint() override;

 private:
  int min_ = 0;
  int max_ = 100;
  int ticks_ = 5;
  TZyOrientation orientation_ = voHorizontal;
  bool scaleVisible_ = false;
  bool leadingZero_ = false;
  int digits_ = 3;
  TAlignment alignment_ = taCenter;
  TTextLayout layout_ = tlCenter;
  TColor scaleColor_ = clGreen;
  int peakLevel_ = 80;
  TColor peakColor_ = clLime;
};

}  // namespace zuvovez
