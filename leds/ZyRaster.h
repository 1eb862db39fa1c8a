// TCustomZyRaster and TZyRaster: a grid of rectangular LEDs, Columns x Rows,
// that the application switches on and off one by one through their items,
// as a status panel or a simple pixel display. In single-select mode at most
// one LED is lit: lighting one puts the others out. Switching one LED
// redraws that LED alone, directly on the canvas, without a repaint.
#pragma once

#include <memory>
#include <vector>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/leds/ZyRasterItem.h"

namespace zuvovez {

// The frame of each LED.
enum TZyRasterStyle { rsRaised, rsLowered, rsNone, rsFlat };
const TEnumInfo& ZyRasterStyleInfo();

class TCustomZyRaster : public TZyGraphicControl {
 public:
  // The most LEDs a raster holds (Columns x Rows): more than a screen can
  // show (each LED needs a pixel), few enough that a rebuild stays quick.
  static constexpr int kMaxItems = 65536;

  explicit TCustomZyRaster(TComponent* owner);
  ~TCustomZyRaster() override;

  // --- Setters ---
  // LEDs per row and number of rows, 1 and more; a value below 1, or one
  // that would make more than kMaxItems LEDs, is ignored. A new value
  // rebuilds the LEDs, all unlit.
  int Columns() const { return columns_; }
  void SetColumns(int value);
  int Rows() const { return rows_; }
  void SetRows(int value);
  TZyRasterStyle Style() const { return style_; }
  void SetStyle(TZyRasterStyle value);
  // The owned palette: Low for an unlit LED, High for a lit one.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // Solid faces; false gives a face running from the colour down to black.
  bool PlainColors() const { return plainColors_; }
  void SetPlainColors(bool value);
  // Several LEDs may be lit at once. Switching it off puts every LED out.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  // Inset of each LED within its cell on every side, 0 and more; a negative
  // value is ignored.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);

  // The LEDs, 0 at the top left, row by row.
  int GetCount() const { return static_cast<int>(items_.size()); }
  TZyRasterItem* GetItem(int index) const;
  // SetActive(value) on every LED but exceptIndex (-1 addresses all).
  void SetActiveState(int exceptIndex, bool value);

  // --- Geometry ---
  // The cell of LED index, before the spacing inset.
  TRect GetImageRect(int index) const;
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }

  // Draws one LED at once on the control's canvas (skipped without a
  // parent). In single-select mode a lit LED first puts the others out.
  void DrawImage(int index);

 protected:
  // A stored Columns and Rows are applied together, and the LEDs built once.
  void Loaded() override;
  void Paint() override;
  // Computes the cell size and the grid's offset from the client size.
  void CalcPaintParams(bool doRepaint);
  // Rebuilds the LEDs, all unlit.
  void CreateObjects();
  void Clear();

 private:
  friend class TZyRasterItem;
  void AddItem(TZyRasterItem* item);
  void RemoveItem(TZyRasterItem* item);
  void PaletteModified(TObject* sender);
  // Columns or Rows set to value when the count stays within kMaxItems.
  void SetDimension(int& field, int value, int other);

  int columns_ = 5;
  int rows_ = 5;
  TZyRasterStyle style_ = rsLowered;
  std::unique_ptr<TZyPalette> palette_;
  bool plainColors_ = true;
  bool multiSelect_ = true;
  int spacing_ = 2;
  std::vector<TZyRasterItem*> items_;  // owned: the raster frees each in Clear
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int offsetX_ = 0;
  int offsetY_ = 0;
};

// The published form of TCustomZyRaster.
class TZyRaster : public TCustomZyRaster {
 public:
  using TCustomZyRaster::TCustomZyRaster;
};

}  // namespace zuvovez
