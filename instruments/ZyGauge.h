// TZyGauge: a bar of separate ticks, like an LED bar-graph level meter. The
// ticks lit in the palette's High colour show Position's share of the range;
// the others show Low, by default as a checkerboard of Low and black. The
// bar rises from the bottom when vertical and grows from the left when
// horizontal.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/foundation/ZyTypes.h"

namespace zuvovez {

class TZyGauge : public TZyGraphicImageControl {
 public:
  // --- Construction ---
  explicit TZyGauge(TComponent* owner);
  ~TZyGauge() override;
  // Applies the Min, Max and Position a stored form carried together, so
  // that a range wholly below 0 or above 100 loads as stored.
  void Loaded() override;

  // --- Setters ---
  int Max() const { return max_; }
  // Accepted only strictly above Min; lowers Position to it without OnChange.
  void SetMax(int value);
  int Min() const { return min_; }
  // Accepted only strictly below Max; raises Position to it without OnChange.
  void SetMin(int value);
  int Position() const { return position_; }
  // A value other than the stored one is clamped into Min .. Max, stored,
  // painted and reported through OnChange, even when clamping gives the
  // stored value back.
  void SetPosition(int value);
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  TZyOrientation Orientation() const { return orientation_; }
  // Swaps Width and Height, except while a stored form is read.
  void SetOrientation(TZyOrientation value);
  // The thickness of a tick along the bar; 0 or less is ignored.
  int TickHeight() const { return tickHeight_; }
  void SetTickHeight(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  bool SolidFill() const { return solidFill_; }
  void SetSolidFill(bool value);

  // Position as a whole percentage of the range.
  int GetPercentDone() const;

  TNotifyEvent OnChange;

 protected:
  // Fires OnChange; called by SetPosition only.
  virtual void Change();

  // --- Geometry ---
  // Where the ticks lie along the bar and across it. Tick k (0 at the top of
  // a vertical bar, at the left of a horizontal one) starts at First + k *
  // Step along the bar; the first Lit ticks of a horizontal bar and the last
  // Lit ones of a vertical bar are lit. Worked out in 64 bits: margins,
  // sizes and spacings may take any int.
  struct TTickLayout {
    std::int64_t Count = 0;  // 0 when the step or the area leaves no tick
    std::int64_t Lit = 0;
    std::int64_t First = 0;  // along the bar
    std::int64_t Step = 0;
    std::int64_t Across = 0;   // left (top) edge of every tick across the bar
    std::int64_t Breadth = 0;  // its size across the bar
  };
  TTickLayout Layout() const;

  // --- Paint ---
  void Paint() override;

 private:
  void PaletteModified(TObject* sender);
  // Fills one tick, clipped to the client area, lit or unlit.
  // Draws tick k, only its pixels between lo and hi along the gauge.
  void DrawTick(const TTickLayout& layout, std::int64_t k, bool lit, std::int64_t lo, std::int64_t hi);

  int max_ = 100;
  int min_ = 0;
  int position_ = 0;
  std::unique_ptr<TZyPalette> palette_;
  TZyOrientation orientation_ = voVertical;
  int tickHeight_ = 2;
  int spacing_ = 1;
  int borderWidth_ = 1;
  bool solidFill_ = false;
  TZyStoredRange stored_;

  // The checkerboards of unlit ticks, for ticks whose top-left corner lies
  // on an even and on an odd sum of coordinates; rebuilt when Low changes.
  std::unique_ptr<TBitmap> evenPattern_;
  std::unique_ptr<TBitmap> oddPattern_;
  TColor patternColor_ = clNone;
};

}  // namespace zuvovez
