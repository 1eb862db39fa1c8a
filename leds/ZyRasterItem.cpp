/*
 * Keeps the lit state of one raster LED and leaves list membership and drawing to the raster; an
 * item without a raster skips both.
 */
#include "zuvovez/leds/ZyRasterItem.h"

#include "zuvovez/leds/ZyRaster.h"

namespace zuvovez {

TZyRasterItem::TZyRasterItem(TCustomZyRaster* raster, int index) : raster_(raster), index_(index) {
  if (raster_) raster_->AddItem(this);
}

TZyRasterItem::~TZyRasterItem() {
  if (raster_) raster_->RemoveItem(this);
}

void TZyRasterItem::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  Update();
}

void TZyRasterItem::Update() {
  if (raster_) raster_->DrawImage(index_);
}

}  // namespace zuvovez
