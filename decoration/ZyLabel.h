// TZyLabel: a single-line caption with 3-D lettering: raised or lowered
// (a highlight and a shadow copy of the text one pixel off in opposite
// directions) or a drop shadow at a chosen depth. The letters can be filled
// with a picture stretched over the text, and a transparent label lets its
// parent's drawing show everywhere but in the painted letters.
#pragma once

#include <memory>
#include <string>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/controls/TextLayout.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// Scoped: the scanning LEDs' TZyLedStyle has values of the same names.
enum class TZyLabelStyle { lsNone, lsRaised, lsLowered, lsShadow };
const TEnumInfo& ZyLabelStyleInfo();

class TZyLabel : public TZyGraphicImageControl {
 public:
  // --- Construction ---
  explicit TZyLabel(TComponent* owner);
  ~TZyLabel() override;
  void Loaded() override;

  // --- Setters --- (each repaints at once)
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TColor ColorHighlight() const { return colorHighlight_; }
  void SetColorHighlight(TColor value);
  TColor ColorShadow() const { return colorShadow_; }
  void SetColorShadow(TColor value);
  TZyLabelStyle Style() const { return style_; }
  void SetStyle(TZyLabelStyle value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  // Fits the size to the caption (text width + 4 by the height of "Wg" + 4)
  // while Align is alNone.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) override;
  // The drop shadow's offset right and down, for lsShadow.
  int ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int value);
  // The picture that fills the letters; assigning copies it and repaints.
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(const TBitmap* value);
  // Leaves every pixel of Color unpainted, so the parent shows there.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  // --- Geometry ---
  // The text's top-left corner in client coordinates, from Alignment and
  // Layout, for the current caption and font.
  TPoint TextOrigin();

 protected:
  // --- Paint ---
  void Paint() override;

  // --- Input ---
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;

 private:
  void AdjustBounds();
  void DrawBeveledText(TCanvas* canvas, const std::string& text, int x, int y, TColor lowerRight,
                       TColor upperLeft);
  void DrawShadowText(TCanvas* canvas, int x, int y, int dx, int dy, TColor shadow, const std::string& text);
  void DrawTexturedText(TCanvas* canvas, int x, int y, TBitmap* texture, const std::string& text);
  int GetTextTop(int textHeight) const;

  TAlignment alignment_ = taCenter;
  TColor colorHighlight_ = clWhite;
  TColor colorShadow_ = clGray;
  TZyLabelStyle style_ = TZyLabelStyle::lsRaised;
  TTextLayout layout_ = tlCenter;
  bool autoSize_ = false;
  int shadowDepth_ = 2;
  std::unique_ptr<TBitmap> bitmap_;
  bool transparent_ = false;
};

}  // namespace zuvovez
