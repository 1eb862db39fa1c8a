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

  TColor InnerShadow() const { return v_.InnerShadow; }
  TColor InnerHighlight() const { return v_.InnerHighlight; }
  TZyBevelWidth InnerWidth() const { return v_.InnerWidth; }
  TZyBevelStyle InnerStyle() const { return v_.InnerStyle; }
  TColor OuterShadow() const { return v_.OuterShadow; }
  TColor OuterHighlight() const { return v_.OuterHighlight; }
  TZyBevelWidth OuterWidth() const { return v_.OuterWidth; }
  TZyBevelStyle OuterStyle() const { return v_.OuterStyle; }
  TColor BorderColor() const { return v_.BorderColor; }
  TZyBorderWidth BorderWidth() const { return v_.BorderWidth; }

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

  // The bevel's values, copied and compared as one.
  struct TValues {
    TColor InnerShadow = clBtnShadow;
    TColor InnerHighlight = clBtnHighlight;
    TZyBevelWidth InnerWidth = 1;
    TZyBevelStyle InnerStyle = bsLowered;
    TColor OuterShadow = clBtnShadow;
    TColor OuterHighlight = clBtnHighlight;
    TZyBevelWidth OuterWidth = 1;
    TZyBevelStyle OuterStyle = bsRaised;
    TColor BorderColor = clBtnFace;
    TZyBorderWidth BorderWidth = 0;
    bool operator==(const TValues&) const = default;
  };
  TValues v_;
};

}  // namespace zuvovez
