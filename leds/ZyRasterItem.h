// TZyRasterItem: one LED of a raster. It belongs to its raster's list and
// is drawn by the raster, in the raster's palette colours.
#pragma once

#include "zuvovez/host/core/Object.h"

namespace zuvovez {

class TCustomZyRaster;

class TZyRasterItem : public TObject {
 public:
  // With a raster the item adds itself to the raster's list; index is its
  // place there (0 for the top-left LED, row by row). Nothing is drawn.
  TZyRasterItem(TCustomZyRaster* raster, int index);
  ~TZyRasterItem() override;

  TCustomZyRaster* Raster() const { return raster_; }
  int Index() const { return index_; }
  bool Active() const { return active_; }
  // A differing state is stored and the LED drawn at once (in single-select
  // mode lighting it puts out the one lit before).
  void SetActive(bool value);
  // Draws the LED now on the raster's canvas; skipped while the raster has
  // no parent (its next paint shows the state).
  void Update();

 private:
  TCustomZyRaster* raster_ = nullptr;
  int index_ = 0;
  bool active_ = false;
};

}  // namespace zuvovez
