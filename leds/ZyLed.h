// TCustomZyLed and TZyLed: a small LED glyph taken from a built-in image
// strip, lit or unlit, with an optional caption beside, above or below it,
// like a labelled panel lamp. The picture is composed in the off-screen
// bitmap and copied to the screen in one operation.
#pragma once

#include <memory>
#include <string>

#include "zuvovez/foundation/ZyFaceCache.h"
#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// The glyph shape; it selects the image strip "LI_RND", "LI_RECT" or "LI_BIG".
enum TZyLedType : int { ltRounded, ltRectangle, ltLargeRect };
const TEnumInfo& ZyLedTypeInfo();

class TCustomZyLed : public TZyGraphicImageControl {
 public:
  explicit TCustomZyLed(TComponent* owner);
  ~TCustomZyLed() override;

  bool Active() const { return active_; }
  // A differing value is stored and painted, then Changed fires OnChange.
  void SetActive(bool value);
  // The owned palette: Low colours the unlit body, High the lit one.
  // Assigning another palette copies its colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  TZyLedType LedType() const { return ledType_; }
  void SetLedType(TZyLedType value);
  TZyImageTextLayout Layout() const { return layout_; }
  void SetLayout(TZyImageTextLayout value);
  // Distance of the glyph from the edge; -1 computes it.
  int Margin() const { return margin_; }
  void SetMargin(int value);
  // Gap between glyph and caption; -1 computes it.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);

  // Where the last paint put the glyph and the caption (client coordinates).
  const TRect& GlyphRect() const { return glyphRect_; }
  const TRect& TextRect() const { return textRect_; }

  // Fired when Active changes, after the repaint.
  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  // Loads the strip of the current LedType afresh and recolours it with the
  // palette (the key colours are gone after one recolouring).
  virtual void LoadBitmaps();
  virtual void Changed();
  void CMTextChanged(TMessage& message) override;
  // The glyph strip, unlit glyph on the left, lit on the right. A
  // descendant that reaches the strip may change its pixels, so from then on
  // the LED no longer shares faces drawn from the built-in strips.
  TBitmap* Strip() const {
    stockStrip_ = false;
    return strip_.get();
  }

 private:
  void PaletteModified(TObject* sender);
  void CalcPaintParams();
  // Draws the glyph at GlyphRect over the canvas's background.
  void DrawGlyph(TCanvas* canvas);
  // The face of the current state from the faces all LEDs share, drawn on
  // first use; nullptr when the face cannot be shared (a caption, a strip of
  // a descendant's own, a size the cache does not take).
  TBitmap* SharedFace();

  bool active_ = false;
  TZyLedType ledType_ = ltRounded;
  std::unique_ptr<TZyPalette> palette_;
  TZyImageTextLayout layout_ = ImageLeft;
  int margin_ = -1;
  int spacing_ = 5;
  std::unique_ptr<TBitmap> strip_;
  // True while strip_ holds a built-in strip recoloured with stripLow_ and
  // stripHigh_ (resolved when the strip was loaded): then two LEDs of equal
  // type, colours, state and size draw the same pixels.
  mutable bool stockStrip_ = false;
  TColor stripLow_ = clNone;
  TColor stripHigh_ = clNone;
  TZyFaceMemo faceMemo_;
  // What the last layout without a caption was worked out from; an equal
  // key leaves GlyphRect and TextRect as they are.
  TZyFaceKey layoutKey_;
  bool layoutKnown_ = false;
  TRect glyphRect_;
  TRect textRect_;
};

// The published form of TCustomZyLed.
class TZyLed : public TCustomZyLed {
 public:
  using TCustomZyLed::TCustomZyLed;
};

}  // namespace zuvovez
