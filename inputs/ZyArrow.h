// TZyArrow: a windowless picture of a block arrow pointing left, right, up
// or down, drawn from a two-glyph strip: the body in the palette's Low
// colour while inactive, in its High colour while active. The application
// sets Active, or with TrackMouse the arrow lights while the mouse is over
// it. It keeps no pressed state: clicks reach the application through
// OnClick and the mouse events.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyBitmapList.h"
#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

enum TZyArrowDirection : std::uint8_t { pdLeft, pdRight, pdUp, pdDown };

// The value names of TZyArrowDirection for property tables.
const TEnumInfo& ZyArrowDirectionInfo();

class TZyArrow : public TZyGraphicImageControl {
 public:
  explicit TZyArrow(TComponent* owner);
  ~TZyArrow() override = default;

  // With TrackMouse, Active is whether the mouse is over the arrow, and a
  // value written lasts only until the repaint it brings.
  bool Active() const { return trackMouse_ ? mouseOver_ : active_; }
  void SetActive(bool value);
  // A change loads the glyphs of the new direction.
  TZyArrowDirection Direction() const { return direction_; }
  void SetDirection(TZyArrowDirection value);
  // The owned palette; assigning another one copies its two colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // While set, Active follows the mouse: True while the mouse is over the
  // arrow. Setting it repaints nothing by itself; the next paint shows it.
  bool TrackMouse() const { return trackMouse_; }
  void SetTrackMouse(bool value);

  // Whether the mouse is over the arrow, as the last enter or leave said.
  bool MouseOver() const { return mouseOver_; }
  // The glyph strip of the current direction, recoloured by the palette.
  const TZyBitmapList* Glyphs() const { return glyphs_.get(); }

 protected:
  // Loads the strip of the current direction and recolours it; descendants
  // may load other glyphs.
  virtual void LoadBitmaps();
  void Paint() override;
  void CMMouseEnter(TMessage& message) override;
  void CMMouseLeave(TMessage& message) override;

 private:
  void PaletteModified(TObject* sender);

  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TZyBitmapList> glyphs_;
  TZyArrowDirection direction_ = pdUp;
  bool active_ = false;
  bool trackMouse_ = false;
  bool mouseOver_ = false;
};

}  // namespace zuvovez
