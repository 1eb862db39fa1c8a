// TZyJoypad: a direction indicator shaped as a game-pad cross. Four arrow
// lamps (up, down, left, right) stand around an empty centre; the arrow of
// Direction is lit, the others are dim. The application sets Direction; the
// joypad itself takes no input beyond the standard mouse events.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

enum TZyJoypadDirection : std::uint8_t { jdNone, jdUp, jdDown, jdLeft, jdRight };
enum TZyVisibleArrow : std::uint8_t { vaUp, vaDown, vaLeft, vaRight };
using TZyVisibleArrows = TSet<TZyVisibleArrow, 4>;

// The value names of the joypad's types for property tables.
const TEnumInfo& ZyJoypadDirectionInfo();
const TEnumInfo& ZyVisibleArrowInfo();

class TZyJoypad : public TZyGraphicImageControl {
 public:
  explicit TZyJoypad(TComponent* owner);
  ~TZyJoypad() override = default;

  // The extra distance of each arrow from the centre; negative values are ignored.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  // The lit arrow; jdNone lights none.
  TZyJoypadDirection Direction() const { return direction_; }
  void SetDirection(TZyJoypadDirection value);
  // The arrows drawn at all.
  TZyVisibleArrows VisibleArrows() const { return visibleArrows_; }
  void SetVisibleArrows(TZyVisibleArrows value);
  // The owned palette; assigning another one copies its two colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);

  int GlyphWidth() const { return glyphWidth_; }
  int GlyphHeight() const { return glyphHeight_; }

 protected:
  // Loads both strips afresh and recolours them with the palette.
  virtual void LoadBitmaps();
  // Copies glyph `index` of the lit or the unlit strip to (x, y) of the
  // off-screen bitmap; its black pixels take the control's colour.
  virtual void DrawImage(int x, int y, int index, bool on);
  void Paint() override;

 private:
  void PaletteModified(TObject* sender);

  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TBitmap> strips_[2];  // 0 unlit, 1 lit
  int glyphWidth_ = 0;
  int glyphHeight_ = 0;
  int spacing_ = 4;
  TZyJoypadDirection direction_ = jdNone;
  TZyVisibleArrows visibleArrows_{vaUp, vaDown, vaLeft, vaRight};
};

}  // namespace zuvovez
