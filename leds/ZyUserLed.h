// TZyUserLed: a plain rectangular lamp of any size, filled with one of two
// palette colours and framed by an outline and a bevel. It paints directly on
// its own canvas.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyFaceCache.h"
#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TZyUserLed : public TZyGraphicControl {
 public:
  explicit TZyUserLed(TComponent* owner);
  ~TZyUserLed() override;

  // The owned bevel and palette; assigning another object copies its values.
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value);
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  bool Active() const { return active_; }
  // A differing value is stored and painted, then Change fires OnChange.
  void SetActive(bool value);
  TColor OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(TColor value);
  // Width of the outline in pixels; 0 or less draws none.
  int OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int value);

  // Fired when Active changes, after the repaint.
  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  virtual void Change();

 private:
  void PaletteModified(TObject* sender);
  void BevelChanged(TObject* sender);
  // Draws the outline, the bevel and the body inside rect.
  void DrawFace(TCanvas* canvas, TRect rect);
  // The face of the current look from the faces all user LEDs share, drawn
  // on first use; nullptr when the rings leave no body inside (then a face
  // might not cover every pixel) or the cache does not take the size.
  TBitmap* SharedFace();

  std::unique_ptr<TZyBevel> bevel_;
  std::unique_ptr<TZyPalette> palette_;
  bool active_ = false;
  TColor outlineColor_ = clBlack;
  int outlineWidth_ = 1;
  TZyFaceMemo faceMemo_;
};

}  // namespace zuvovez
