// TPaletteButton: one button of the designer's component palette. It shows
// the 24 x 24 image of a component class (or, for the pointer button, an
// arrow) on a raised face, which is sunk while its class is the one the
// next click on the form places. Its hint is the class name.
#pragma once

#include <string>

#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TClassInfo;

class TPaletteButton : public TGraphicControl {
 public:
  // The image size and the button size around it.
  static constexpr int kImageSize = 24;
  static constexpr int kButtonSize = kImageSize + 4;

  explicit TPaletteButton(TComponent* owner);
  ~TPaletteButton() override;

  // --- Setters ------------------------------------------------------------------
  // The class the button places; nullptr makes it the pointer button.
  const TClassInfo* ComponentClass() const { return componentClass_; }
  void SetComponentClass(const TClassInfo* value);
  // Sunk: the class is chosen for placing (or, for the pointer, none is).
  bool Down() const { return down_; }
  void SetDown(bool value);
  // The image shown, for tests and for the picture of the palette.
  const TBitmap& Glyph() const { return glyph_; }

  // --- Geometry -----------------------------------------------------------------
  // Where the image lies in the button.
  TRect GlyphRect() const;

 protected:
  // --- Paint --------------------------------------------------------------------
  void Paint() override;

 private:
  // Loads the class's image resource (its name in upper case) or, for a
  // class without one, draws a plain tile with the start of its name.
  void MakeGlyph();

  const TClassInfo* componentClass_ = nullptr;
  TBitmap glyph_;
  bool down_ = false;
};

}  // namespace zuvovez
