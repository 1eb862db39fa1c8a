// TZyDigit: one seven-segment digit with a decimal point, drawn as filled
// polygons that scale with the control. It shows a decimal digit (Value) or
// any combination of its eight segments (ValueBinary), so letters and signs
// too. Lit segments take the palette's High colour, unlit ones its Low
// colour or, with ActiveOnly, the background; every segment has a one-pixel
// black outline.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

// The segment bits of ValueBinary.
enum TZyDigitSegment : std::uint8_t {
  dsTop = 1,
  dsMiddle = 2,
  dsBottom = 4,
  dsUpperLeft = 8,
  dsUpperRight = 16,
  dsLowerLeft = 32,
  dsLowerRight = 64,
  dsPoint = 128,
};

class TZyDigit : public TZyGraphicImageControl {
 public:
  // The segments of the digits 0 to 9.
  static constexpr std::array<std::uint8_t, 10> kPatterns = {125, 80, 55, 87, 90, 79, 111, 81, 127, 95};

  explicit TZyDigit(TComponent* owner);
  ~TZyDigit() override;

  // --- Setters ---
  // The digit last set through Value, 0 to 9. A differing digit in that
  // range sets ValueBinary to its pattern, repaints and fires OnChange; any
  // other number is ignored.
  int Value() const { return value_; }
  void SetValue(int value);
  // The segments shown. A differing pattern repaints and fires OnChange;
  // Value is left alone.
  std::uint8_t ValueBinary() const { return valueBinary_; }
  void SetValueBinary(std::uint8_t value);
  // The owned palette: Low for unlit, High for lit segments.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // Unlit segments take Color instead of Palette.Low.
  bool ActiveOnly() const { return activeOnly_; }
  void SetActiveOnly(bool value);

  // Fired after Value or ValueBinary changed.
  TNotifyEvent OnChange;

  // --- Geometry ---
  // The polygon of segment bit (0 to 6), or the point's box as four corners
  // (bit 7), for the current client size.
  std::array<TPoint, 6> SegmentPolygon(int bit) const;

 protected:
  void Paint() override;
  virtual void Change();

 private:
  void PaletteModified(TObject* sender);

  int value_ = 0;
  std::uint8_t valueBinary_ = kPatterns[0];
  std::unique_ptr<TZyPalette> palette_;
  bool activeOnly_ = false;
};

}  // namespace zuvovez
