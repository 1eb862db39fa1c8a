// TZySpectrum: a row of vertical level bars, as on the spectrum display of
// an audio analyser. Each column is a stack of ticks with one-pixel gaps,
// lit from the bottom up to the column's level; the topmost lit tick is
// drawn in MarkerColor, the other lit ticks in the palette's High and the
// unlit ones in Low. Each column is a TZySpectrumItem that redraws its own
// column at once when its position changes, without repainting the control.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/host/core/Object.h"

namespace zuvovez {

class TZySpectrum;

// One column: its place in the row and its level, in the owner's units.
class TZySpectrumItem : public TObject {
 public:
  // With an owner the item appends itself to the owner's list.
  TZySpectrumItem(TZySpectrum* spectrum, int index);
  ~TZySpectrumItem() override;

  TZySpectrum* Spectrum() const { return spectrum_; }
  int Index() const { return index_; }
  int Position() const { return position_; }
  // A differing value is stored as it is (not clamped) and the column
  // redrawn at once.
  void SetPosition(int value);
  // Draws the column now.
  void Update();

 private:
  friend class TZySpectrum;
  TZySpectrum* spectrum_ = nullptr;
  int index_ = 0;
  int position_ = 0;
  // The lit ticks the column shows since the last paint; -1 when unknown.
  std::int64_t drawnLit_ = -1;
};

class TZySpectrum : public TZyGraphicControl {
 public:
  // The most columns a spectrum holds: more than any screen shows (each
  // column needs a pixel), few enough that building them cannot exhaust
  // memory. Larger counts are ignored.
  static constexpr int kMaxColumns = 65536;

  // --- Construction ---
  explicit TZySpectrum(TComponent* owner);
  ~TZySpectrum() override;
  // Applies the stored Max and Min together (Max is read first, so a range
  // wholly below 0 would lose its Max) and trims the columns into them.
  void Loaded() override;

  // --- Setters ---
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // A new count of 1 .. kMaxColumns recreates the columns at position 0.
  int Columns() const { return columns_; }
  void SetColumns(int value);
  // Accepted only strictly above Min; columns above it are set to it. No
  // repaint.
  int Max() const { return max_; }
  void SetMax(int value);
  // Accepted only strictly below Max; columns below it are set to it. No
  // repaint.
  int Min() const { return min_; }
  void SetMin(int value);
  TColor MarkerColor() const { return markerColor_; }
  void SetMarkerColor(TColor value);
  // The height of a tick; 0 or less is ignored. The gap below each tick is
  // one pixel.
  int TickHeight() const { return tickHeight_; }
  void SetTickHeight(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);

  int GetCount() const { return static_cast<int>(items_.size()); }
  // The item of column index; EListError outside 0 .. count - 1.
  TZySpectrumItem* GetItem(int index) const;
  // Sets every column to value clamped into Min .. Max, left to right.
  void SetGlobalPosition(int value);
  void Reset(int value) { SetGlobalPosition(value); }
  // value as a whole percentage of the range.
  int GetPercentDone(int value) const;

  // --- Geometry ---
  // The rectangle of column index under the layout of the last paint.
  TRect GetItemRect(int index) const;

 protected:
  // Frees the columns, last first, and creates Columns new ones.
  void Clear();
  void CreateObjects();
  // Works out the layout from the current size; repaints when redraw.
  void CalcPaintParams(bool redraw);

  // --- Paint ---
  void Paint() override;
  // Draws column index at position on the control's canvas.
  void DrawItem(int index, int position);

 private:
  friend class TZySpectrumItem;
  void PaletteModified(TObject* sender);

  std::unique_ptr<TZyPalette> palette_;
  int columns_ = 24;
  int max_ = 100;
  int min_ = 0;
  TColor markerColor_ = clWhite;
  int tickHeight_ = 1;
  int spacing_ = 1;
  TZyStoredRange stored_;

  // Owned; each item removes itself when freed.
  std::vector<TZySpectrumItem*> items_;

  // The layout of the last paint: column width, left margin, ticks per
  // column, top of the tick area.
  std::int64_t columnWidth_ = 0;
  std::int64_t margin_ = 0;
  std::int64_t ticks_ = 0;
  std::int64_t top_ = 0;
};

}  // namespace zuvovez
