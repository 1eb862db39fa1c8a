// TZyImageLed: a lit or unlit pictogram of an audio-equipment function (a
// loudspeaker, a compact disc, a microphone, ...), as on the front panel of
// a hi-fi set. The 22 x 22 pictogram comes from a built-in strip recoloured
// with the palette; it can blink on a timer and be shown in negative, as a
// dark figure on a lamp-coloured plate.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// The pictogram; it selects the strip "IT_SOUND" ... "IT_REPLAY".
enum TZyImageType {
  itSound,
  itCD,
  itPlug,
  itMike,
  itPlayMedia,
  itSpeaker,
  itNote,
  itPlayBack,
  itFrequency,
  itRecord,
  itRewind,
  itReplay
};
const TEnumInfo& ZyImageTypeInfo();

class TZyImageLed : public TZyGraphicImageControl {
 public:
  explicit TZyImageLed(TComponent* owner);
  ~TZyImageLed() override;

  // --- Setters ---
  // Lit when true. A differing value repaints and fires OnChange. While
  // blinking in the designer the pictogram stays unlit.
  bool Active() const { return active_; }
  void SetActive(bool value);
  TZyImageType ImageType() const { return imageType_; }
  void SetImageType(TZyImageType value);
  // The owned palette: the pictogram's teal becomes Low, its aqua High.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // Milliseconds between two blinks: the timer's Interval.
  int TimeInterval() const;
  void SetTimeInterval(int value);
  // Switching it on puts the pictogram out and, at run time, starts the
  // timer that inverts Active; switching it off stops the timer and leaves
  // Active as it is.
  bool Blink() const { return blink_; }
  void SetBlink(bool value);
  // A lamp-coloured plate with the pictogram XORed onto it.
  bool Inverted() const { return inverted_; }
  void SetInverted(bool value);

  // Fired when Active changed, after the repaint; every blink fires it.
  TNotifyEvent OnChange;

  // The blink timer, for inspection.
  TTimer* Timer() const { return timer_; }

  // --- Geometry ---
  // Where the pictogram lies: centred, so negative on a control smaller
  // than the glyph.
  TRect GlyphRect() const;

 protected:
  void Paint() override;
  virtual void Change();

 private:
  // Loads the strip of the current ImageType afresh and recolours it.
  void LoadBitmaps();
  void PaletteModified(TObject* sender);
  void OnTimerEvent(TObject* sender);

  bool active_ = false;
  TZyImageType imageType_ = itSound;
  std::unique_ptr<TZyPalette> palette_;
  bool blink_ = false;
  bool inverted_ = false;
  std::unique_ptr<TBitmap> strip_;
  TTimer* timer_ = nullptr;  // owned through TComponent (the LED is its owner)
};

}  // namespace zuvovez
