// TZySpinButton: one arrow button of a spinner. A windowless control that
// draws one of three arrow glyphs (disabled, normal, pressed) from the
// built-in strip of its direction, recoloured with its own palette, and
// reacts only to points on the arrow's shape: a left press there presses
// it, and a release there clicks it.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/ImageList.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// The direction of the arrow, and with it the strip "ARROWS_UP" ... "ARROWS_RIGHT".
enum TZySpinButtonType : std::uint8_t { stUp, stDown, stLeft, stRight };

// The value names of TZySpinButtonType for property tables.
const TEnumInfo& ZySpinButtonTypeInfo();

class TZySpinButton : public TZyGraphicControl {
 public:
  // --- Construction ---
  explicit TZySpinButton(TComponent* owner);
  ~TZySpinButton() override;

  // Loads the strip of the type, recolours it with the palette, cuts it into
  // the three glyphs and takes the hit mask from glyph 0.
  virtual void LoadBitmaps();

  // --- Setters ---
  TZySpinButtonType BtnType() const { return btnType_; }
  void SetBtnType(TZySpinButtonType value);
  // The owned palette: High colours the normal and pressed arrow, Low the
  // disabled one. Assigning another palette copies its colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);

  // --- Geometry ---
  // The glyph's rectangle, centred in the button.
  TRect ImageRect() const;
  // Whether a client point lies on the arrow: on its shape and not on its
  // black outline.
  bool InControl(int x, int y) const;

  bool Pressed() const { return pressed_; }
  // The glyph the button shows: 0 disabled, 2 pressed, 1 otherwise.
  int GlyphIndex() const;
  // The prepared glyphs, for the spinner's tests and pictures.
  const TImageList& Images() const { return *images_; }

  // Clicks the button: fires OnClick. Every click of a spin button goes
  // through it.
  void DoClick();

 protected:
  void PaletteModified(TObject* sender);

  // --- Paint ---
  void Paint() override;

  // --- Input ---
  // The framework's own click detection fires nothing: the release on the
  // arrow decides (MouseUp).
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // A disabled button is not pressed.
  void CMEnabledChanged(TMessage& message) override;
  // Lets go of a press when the form takes the mouse away.
  void WMCancelMode(TMessage& message) override;
  // Lets go of a press and repaints, when it was pressed.
  void Release();

 private:
  TZySpinButtonType btnType_ = stUp;
  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TImageList> images_;  // the three glyphs, transparent colour left out
  std::unique_ptr<TBitmap> mask_;       // glyph 0's shape: arrow black, the rest white
  bool pressed_ = false;
};

}  // namespace zuvovez
