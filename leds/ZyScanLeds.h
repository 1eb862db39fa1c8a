// TZyScanLed and TCustomZyScanLeds: a horizontal row of rectangular LEDs
// drawn directly on the control's canvas. Each LED can be redrawn alone, so
// that a change of one lamp touches only its own pixels.
#pragma once

#include <memory>
#include <vector>

#include "zuvovez/foundation/ZyFaceCache.h"
#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

// The frame drawn around each LED of the row.
enum TZyLedStyle : int { lsRaised, lsLowered, lsNone, lsFlat };
const TEnumInfo& ZyLedStyleInfo();

class TCustomZyScanLeds;

// One LED of a row. It belongs to its row's list and is drawn by the row.
class TZyScanLed : public TObject {
 public:
  // With an owner the LED adds itself to the owner's list and takes the
  // position it got there as its index. Nothing is drawn.
  TZyScanLed(TCustomZyScanLeds* owner, TColor offColor, TColor onColor);
  ~TZyScanLed() override;

  TCustomZyScanLeds* Owner() const { return owner_; }
  int Index() const { return index_; }
  bool Active() const { return active_; }
  // A differing state is stored and the LED redrawn at once.
  void SetActive(bool value);
  TColor OffColor() const { return offColor_; }
  TColor OnColor() const { return onColor_; }
  // When either colour differs, both are stored and the LED redrawn.
  void SetColors(TColor offColor, TColor onColor);
  // Draws the LED now on the owner's canvas.
  void Update();

 private:
  friend class TCustomZyScanLeds;
  TCustomZyScanLeds* owner_ = nullptr;
  int index_ = -1;
  bool active_ = false;
  TColor offColor_;
  TColor onColor_;
  // The face the LED showed last, so that drawing it again needs no search.
  TZyFaceMemo faceMemo_;
};

class TCustomZyScanLeds : public TZyGraphicControl {
 public:
  // The most LEDs a row holds: far more than any screen can show (each LED
  // needs a pixel), few enough that building the row cannot exhaust memory.
  static constexpr int kMaxLeds = 65536;

  explicit TCustomZyScanLeds(TComponent* owner);
  ~TCustomZyScanLeds() override;

  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TZyLedStyle LedStyle() const { return ledStyle_; }
  void SetLedStyle(TZyLedStyle value);
  bool PlainColors() const { return plainColors_; }
  void SetPlainColors(bool value);
  // True lets the parent show between and around the LEDs; False fills the
  // client area with Color first.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  // The LEDs of the row, 0 at the left.
  int GetCount() const { return static_cast<int>(items_.size()); }
  TZyScanLed* GetItem(int index) const;

  // Number of LEDs; 0 or less gives an empty row. The scanner publishes it;
  // the indicator derives it from its zone sizes.
  int Leds() const { return leds_; }
  // Low is the off colour and High the on colour of new LEDs.
  TZyPalette* Palette() const { return palette_.get(); }

  // Where LED index lies in client coordinates; empty when the row has no
  // room for its LEDs.
  TRect LedRect(int index) const;

  // Draws one LED at once on the control's canvas; skipped while the control
  // has no parent (the next paint shows it).
  void DrawLed(TZyScanLed* led);

 protected:
  // A differing count is stored, the LEDs rebuilt (all unlit) and the row
  // shown again; a count above kMaxLeds is ignored. The scanner makes it
  // public.
  virtual void SetLeds(int value);
  // Copies another palette's colours; the LEDs are rebuilt with them.
  void SetPalette(const TZyPalette* value);

  void Paint() override;
  // Redraws every LED, left to right.
  void Redraw();
  // Shows a change of the row: a repaint when opaque, else the parent's
  // area under the control is invalidated with erasing.
  void UpdateControlCanvas();
  // Rebuilds the LEDs with the palette's colours, all unlit.
  void CreateItems();
  void DestroyItems();
  // Called after the palette rebuilt the LEDs, before the repaint, so that
  // the descendants light their LEDs again.
  virtual void RestoreLedStates() {}

 private:
  friend class TZyScanLed;
  friend struct TZyScanLedsProperties;
  int AddItem(TZyScanLed* led);
  void RemoveItem(TZyScanLed* led);
  void PaletteModified(TObject* sender);
  // Draws led at r, its place on canvas, from a shared face when it can.
  void DrawLedAt(TCanvas* canvas, TZyScanLed* led, const TRect& r);
  // Draws the face of led over all of r: its gradient or plain body and the
  // frame of LedStyle.
  void DrawLedFace(TCanvas* canvas, TRect r, const TZyScanLed* led) const;

  int leds_ = 7;
  int spacing_ = 2;
  TZyLedStyle ledStyle_ = lsRaised;
  bool plainColors_ = false;
  bool transparent_ = true;
  std::unique_ptr<TZyPalette> palette_;
  // The LEDs own themselves: each adds itself here when created and removes
  // itself when freed.
  std::vector<TZyScanLed*> items_;
};

}  // namespace zuvovez
