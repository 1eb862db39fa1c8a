// TZyTracker: a fader in the style of a mixing desk. A column (or row) of
// small LED cells lights up from the bottom (or the left) in proportion to
// Position, and a bitmap fader cap (TZyTrackerThumb, a windowed child it
// owns) is dragged along it. Position lies between Min and Max; OnChange
// reports every change.
//
// Including this header gives the thumb too.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/inputs/ZyTrackerThumb.h"

namespace zuvovez {

class TZyTracker : public TZyCustomControl {
 public:
  // --- Construction ---
  explicit TZyTracker(TComponent* owner);
  ~TZyTracker() override;
  // The thumb is part of the tracker, not a child of the form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  // Applies the Position, Max and Min read from a form file together, so
  // that a stored range loads as stored although Position comes first.
  void Loaded() override;

  // --- Setters ---
  // The owned palette: Low for unlit cells, High for lit ones. Assigning
  // another palette copies its colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // Clamped into Min .. Max; a change places the thumb and fires OnChange.
  int Position() const { return position_; }
  void SetPosition(int value);
  // Min < Max always holds: a bound that would break it is ignored. A bound
  // that leaves Position outside pulls it in without OnChange.
  int Max() const { return max_; }
  void SetMax(int value);
  int Min() const { return min_; }
  void SetMin(int value);
  // A change at run time also exchanges Width and Height.
  TZyOrientation Orientation() const { return orientation_; }
  void SetOrientation(TZyOrientation value);
  // Unlit cells solid Low instead of a Low/black checkerboard.
  bool SolidFill() const { return solidFill_; }
  void SetSolidFill(bool value);
  // The cells' width across the travel and their length along it, in
  // pixels; values of 0 or less are ignored.
  int BarWidth() const { return barWidth_; }
  void SetBarWidth(int value);
  int TickHeight() const { return tickHeight_; }
  void SetTickHeight(int value);

  // Max - Min, in 64 bits: it does not fit an int for the widest ranges.
  std::int64_t Range() const { return static_cast<std::int64_t>(max_) - min_; }

  // The thumb child; it belongs to the tracker.
  TZyTrackerThumb* Thumb() const { return thumb_; }

  // Fired once for every change of Position made through SetPosition.
  TNotifyEvent OnChange;

 protected:
  friend class TZyTrackerThumb;

  // Builds the two-cell pattern: the unlit cell on the left, the lit one on
  // the right.
  virtual void LoadBitmaps();
  virtual void Change();
  void PaletteModified(TObject* sender);
  // Sets Position from a value that may lie outside the int range.
  void SetPositionClamped(std::int64_t value);

  // --- Geometry ---
  // The cells for the current size: how many, how many lit, the first
  // one's place, how far apart and how large they are.
  struct TCells {
    int Count = 0;           // n; 0 when not one whole cell fits
    int Lit = 0;             // of Count, at the bottom (left) end
    TPoint First;            // top-left of the first cell drawn
    TPoint Step;             // from one cell to the next
    std::int64_t Width = 0;  // of one cell
    std::int64_t Height = 0;
  };
  TCells CellLayout() const;

  // --- Paint ---
  void Paint() override;

  // --- Input ---
  void WMSize(TMessage& message) override;

 private:
  // Copies one cell of the pattern (lit or not) to the off-screen picture
  // at (x, y), cut to the picture.
  void CopyCell(TCanvas* canvas, std::int64_t x, std::int64_t y, const TCells& cells, bool lit) const;

  std::unique_ptr<TZyPalette> palette_;
  TZyTrackerThumb* thumb_ = nullptr;  // owned through TComponent (the tracker is its owner)
  std::unique_ptr<TBitmap> image_;    // the off-screen picture of each paint
  std::unique_ptr<TBitmap> pattern_;  // the unlit and the lit cell side by side
  int patternCellWidth_ = 0;          // of one cell in pattern_, cut to the picture
  int patternCellHeight_ = 0;
  int paintedLit_ = -1;  // the lit cells of the last paint
  int position_ = 0;
  int max_ = 100;
  int min_ = 0;
  TZyOrientation orientation_ = voVertical;
  bool solidFill_ = false;
  int barWidth_ = 20;
  int tickHeight_ = 2;
  TZyStoredRange stored_;
};

}  // namespace zuvovez
