// TZyBevel: the description of a frame that PaintBevel draws from the
// outside in: an outer 3D ring, a flat border ring and an inner 3D ring.
#pragma once

#include <cstdint>

#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// The look of a 3D ring; bsNone leaves the ring out.
enum TZyBevelStyle : std::uint8_t { bsNone, bsLowered, bsRaised };

// Ring thicknesses in pixels: a 3D ring is at least 1 wide, the flat border
// may be 0 (left out). The setters store any value; the ranges are what the
// designer offers.
using TZyBevelWidth = int;
using TZyBorderWidth = int;
inline constexpr TZyIntRange kZyBevelWidthRange{1, 2147483647};
inline constexpr TZyIntRange kZyBorderWidthRange{0, 2147483647};

// The value names of TZyBevelStyle for property tables.
const TEnumInfo& ZyBevelStyleInfo();

class TZyBevel : public TPersistent {
 public:
  TZyBevel();

  TColor InnerShadow() const { return innerShadow_; }
  TColor InnerHighlight() const { return innerHighlight_; }
  TZyBevelWidth InnerWidth() const { return innerWidth_; }
  TZyBevelStyle InnerStyle() const { return innerStyle_; }
  TColor OuterShadow() const { return outerShadow_; }
  TColor OuterHighlight() const { return outerHighlight_; }
  TZyBevelWidth OuterWidth() const { return outerWidth_; }
  TZyBevelStyle OuterStyle() const { return outerStyle_; }
  TColor BorderColor() const { return borderColor_; }
  TZyBorderWidth BorderWidth() const { return borderWidth_; }

  // Each setter stores a differing value and calls Change; an equal value
  // does nothing. No value is clamped.
  void SetInnerShadow(TColor value);
  void SetInnerHighlight(TColor value);
  void SetInnerWidth(TZyBevelWidth value);
  void SetInnerStyle(TZyBevelStyle value);
  void SetOuterShadow(TColor value);
  void SetOuterHighlight(TColor value);
  void SetOuterWidth(TZyBevelWidth value);
  void SetOuterStyle(TZyBevelStyle value);
  void SetBorderColor(TColor value);
  void SetBorderWidth(TZyBorderWidth value);

  // Copies all ten values from another bevel and notifies once, even when
  // nothing differed; any other source is refused by TPersistent::Assign.
  void Assign(const TPersistent* source) override;

  // Set by the owning component; not streamed.
  TNotifyEvent OnChange;

 protected:
  // Calls OnChange(this) if it is set.
  virtual void Change();

 private:
  template <typename T>
  void Store(T& field, T value);

  TColor innerShadow_ = clBtnShadow;
  TColor innerHighlight_ = clBtnHighlight;
  TZyBevelWidth innerWidth_ = 1;
  TZyBevelStyle innerStyle_ = bsLowered;
  TColor outerShadow_ = clBtnShadow;
  TColor outerHighlight_ = clBtnHighlight;
  TZyBevelWidth outerWidth_ = 1;
  TZyBevelStyle outerStyle_ = bsRaised;
  TColor borderColor_ = clBtnFace;
  TZyBorderWidth borderWidth_ = 0;
};

}  // namespace zuvovez
