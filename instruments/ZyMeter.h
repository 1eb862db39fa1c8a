// TZyMeter: an analogue panel meter. An upward-bulging arc of radial ticks in
// three coloured zones, numeric labels outside the arc and a straight needle
// pointing at Position. The arc's centre lies 25 pixels below the control's
// bottom edge, so only the top of the circle shows, as on a VU meter. The
// meter only displays: it has no events of its own.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TZyMeter : public TZyGraphicImageControl {
 public:
  explicit TZyMeter(TComponent* owner);
  ~TZyMeter() override;

  int MinValue() const { return minValue_; }
  // Accepted only strictly below MaxValue; Position is not clamped again.
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  // Accepted only strictly above MinValue; Position is not clamped again.
  void SetMaxValue(int value);
  int Position() const { return position_; }
  // Clamped into MinValue .. MaxValue; a differing value is stored and painted.
  void SetPosition(int value);

  // The tick intervals of the low (index 1), medium (2) and high (3) zone.
  // The setter stores and repaints even an unchanged value; other indexes
  // are ignored and read as 0.
  int GetScaleTicks(int index) const;
  void SetScaleTicks(int index, int value);
  int TicksLow() const { return GetScaleTicks(1); }
  int TicksMedium() const { return GetScaleTicks(2); }
  int TicksHigh() const { return GetScaleTicks(3); }
  void SetTicksLow(int value) { SetScaleTicks(1, value); }
  void SetTicksMedium(int value) { SetScaleTicks(2, value); }
  void SetTicksHigh(int value) { SetScaleTicks(3, value); }

  // The tick colours of the three zones, by the same indexes; the setter
  // stores and repaints even an unchanged value.
  TColor GetScaleColor(int index) const;
  void SetScaleColor(int index, TColor value);
  TColor ColorLow() const { return GetScaleColor(1); }
  TColor ColorMedium() const { return GetScaleColor(2); }
  TColor ColorHigh() const { return GetScaleColor(3); }
  void SetColorLow(TColor value) { SetScaleColor(1, value); }
  void SetColorMedium(TColor value) { SetScaleColor(2, value); }
  void SetColorHigh(TColor value) { SetScaleColor(3, value); }

  // Short ticks between two long ones.
  int EnlargeTicks() const { return enlargeTicks_; }
  void SetEnlargeTicks(int value);
  // Length of a short tick; the needle reaches this far beyond the radius.
  int TickHeightMin() const { return tickHeightMin_; }
  void SetTickHeightMin(int value);
  // Length of a long tick; it also shortens the base radius.
  int TickHeightMax() const { return tickHeightMax_; }
  void SetTickHeightMax(int value);
  // Label intervals: TextSteps + 1 labels from MinValue to MaxValue.
  int TextSteps() const { return textSteps_; }
  void SetTextSteps(int value);
  TColor NeedleColor() const { return needleColor_; }
  void SetNeedleColor(TColor value);
  int NeedleWidth() const { return needleWidth_; }
  void SetNeedleWidth(int value);

  // Applies the MinValue and MaxValue a stored form carried, whatever the
  // setters made of them one at a time, then clamps the stored Position.
  void Loaded() override;

 protected:
  void Paint() override;

 private:
  // Centre and base radius from the current size.
  void GetCenterXY();
  void DrawScale();
  void DrawTextLabels();
  void DrawNeedle();
  // The arc's point at angle degrees (30 = upper left, 150 = upper right)
  // and radius r.
  TPoint ArcPoint(double degrees, double r) const;
  struct TDirection {
    explicit TDirection(double degrees);
    double Cos, Sin;
  };
  TPoint ArcPoint(const TDirection& d, double r) const;
  // Where label i of TextSteps + 1 is centred.
  TPoint LabelCentre(int i) const;
  std::int64_t DistinctPlaces(double r) const;
  void DrawDenseScale(std::int64_t n, std::int64_t places);
  // Calls f(inner end, outer end) for ticks 0 .. n in order.
  template <typename F>
  void ForEachTick(std::int64_t n, F&& f) const;

  int minValue_ = 0;
  int maxValue_ = 100;
  int position_ = 0;
  int ticks_[3] = {30, 20, 10};
  TColor colors_[3] = {clGreen, clYellow, clRed};
  int enlargeTicks_ = 5;
  int tickHeightMin_ = 5;
  int tickHeightMax_ = 8;
  int textSteps_ = 10;
  TColor needleColor_ = clSilver;
  int needleWidth_ = 1;

  // The scale runs from startAngle_ at the left to endAngle_ at the right.
  const double startAngle_ = 30.0;
  const double endAngle_ = 180.0 - 30.0;

  // Recomputed at every paint.
  int cx_ = 0;
  int cy_ = 0;
  double radius_ = 0.0;

  // The tick ends of the last scale drawn, and what they were worked out
  // from.
  struct TScaleKey {
    int cx, cy;
    double radius;
    std::int64_t n;
    int enlarge, heightMin, heightMax;
    bool operator==(const TScaleKey&) const = default;
  };
  static constexpr std::int64_t kMaxKeptTicks = 4096;
  TScaleKey scaleKey_{};
  std::vector<std::pair<TPoint, TPoint>> scaleEnds_;
  // The same for the label centres.
  struct TLabelKey {
    int cx, cy;
    double radius;
    int steps;
    bool operator==(const TLabelKey&) const = default;
  };
  TLabelKey labelKey_{};
  std::vector<TPoint> labelCentres_;

  // What a stored form set while loading, applied together in Loaded.
  TZyStoredRange stored_;
};

}  // namespace zuvovez
