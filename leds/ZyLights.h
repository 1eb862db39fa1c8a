// TZyLights: a row or column of up to three glass lamps, green, yellow and
// red, like a traffic light or a status stack. Each lamp is lit or unlit on
// its own and can be hidden; the row runs green to red or red to green. The
// lamps are fixed-colour glyphs from built-in strips, round ("LEDRND...") or
// bars ("LEDRECT..."); their black corners take the control's Color.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// A lamp, also its place in the strips.
enum TZyLightsState { lsGreen, lsYellow, lsRed };
const TEnumInfo& ZyLightsStateInfo();
// Which lamps are lit.
using TZyLightsStates = TSet<TZyLightsState, 3>;
// Which lamps are shown.
using TZyLightsVisible = TSet<TZyLightsState, 3>;
// The order of the lamps, left to right or top to bottom.
enum TZyLightsOrder { loGreenToRed, loRedToGreen };
const TEnumInfo& ZyLightsOrderInfo();
// The lamp glyphs: 13 x 13 round glass or 17 x 7 bars.
enum TZyLightsType { ltGlassRounded, ltGlassRect };
const TEnumInfo& ZyLightsTypeInfo();

class TZyLights : public TZyGraphicImageControl {
 public:
  explicit TZyLights(TComponent* owner);
  ~TZyLights() override;

  // --- Setters ---
  // The lit lamps; a differing set repaints and fires OnChange. A hidden
  // lamp keeps its state and shows it when it is shown again.
  TZyLightsStates LedState() const { return ledState_; }
  void SetLedState(TZyLightsStates value);
  // Pixels between neighbouring lamps.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TZyLightsOrder Order() const { return order_; }
  void SetOrder(TZyLightsOrder value);
  // Row or column; the control keeps its size.
  TZyOrientation Orientation() const { return orientation_; }
  void SetOrientation(TZyOrientation value);
  // The shown lamps; a hidden lamp takes no place.
  TZyLightsVisible LedsVisible() const { return ledsVisible_; }
  void SetLedsVisible(TZyLightsVisible value);
  TZyLightsType LedType() const { return ledType_; }
  void SetLedType(TZyLightsType value);

  // Fired when LedState changed, after the repaint.
  TNotifyEvent OnChange;

  // --- Geometry ---
  // Where lamp `lamp` lies in client coordinates; empty when it is hidden
  // or lies beyond the integer range.
  TRect LampRect(TZyLightsState lamp) const;
  int LampWidth() const { return lampWidth_; }
  int LampHeight() const { return lampHeight_; }

 protected:
  void Paint() override;
  // Loads the lit and the unlit strip of the current LedType and takes the
  // lamp size from the unlit one.
  virtual void LoadBitmaps();
  virtual void Change();

 private:
  TZyLightsStates ledState_;
  int spacing_ = 5;
  TZyLightsOrder order_ = loGreenToRed;
  TZyOrientation orientation_ = voHorizontal;
  TZyLightsVisible ledsVisible_{lsGreen, lsYellow, lsRed};
  TZyLightsType ledType_ = ltGlassRect;
  int visibleCount_ = 3;
  std::unique_ptr<TBitmap> litStrip_;
  std::unique_ptr<TBitmap> unlitStrip_;
  int lampWidth_ = 0;
  int lampHeight_ = 0;
};

}  // namespace zuvovez
