/*
 * Shows a pictogram in an unlit or lit state and can blink between the two. strip_ holds both
 * pictures side by side, recoloured from the palette; a new image type or palette change reloads
 * it, and Paint picks the half that matches active_. The timer, running only while blinking
 * outside the designer, flips the state through SetActive, so blinking takes the same path as a
 * change made by code.
 */
#include "zuvovez/leds/ZyImageLed.h"

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// Built on first use, because the registration below already calls it during static
// initialisation. The names must keep the order of TZyImageType.
const TEnumInfo& ZyImageTypeInfo() {
  static const TEnumInfo info("TZyImageType",
                              {"itSound", "itCD", "itPlug", "itMike", "itPlayMedia", "itSpeaker", "itNote",
                               "itPlayBack", "itFrequency", "itRecord", "itRewind", "itReplay"});
  return info;
}

namespace {

// The resource name of each pictogram, in the order of TZyImageType.
const char* const kImageNames[] = {"SOUND", "CD",       "PLUG",      "MIKE",   "PLAYMEDIA", "SPEAKER",
                                   "NOTE",  "PLAYBACK", "FREQUENCY", "RECORD", "REWIND",    "REPLAY"};

const bool kRegistered = [] {
  using T = TZyImageLed;
  Publish<T>("TZyImageLed", "TZyGraphicImageControl")
      .Bool("Active", &T::Active, &T::SetActive, false)
      .Enum("ImageType", &T::ImageType, &T::SetImageType, itSound, ZyImageTypeInfo())
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Int("TimeInterval", &T::TimeInterval, &T::SetTimeInterval, 1000)
      .Bool("Blink", &T::Blink, &T::SetBlink, false)
      .Bool("Inverted", &T::Inverted, &T::SetInverted, false)
      .Event("OnChange", &T::OnChange)
      .Republish({"Align",
                  "Anchors",
                  "Constraints",
                  {"Color", clBlack},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Hint",
                  {"ParentColor", false},
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "Visible",
                  "OnClick",
                  "OnDblClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyImageLed::TZyImageLed(TComponent* owner) : TZyGraphicImageControl(owner) {
  // Adds to the inherited flags. Without csDoubleClicks a quick second click counts as another
  // single click.
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  style.Exclude(csSetCaption);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetWidth(40);
  SetHeight(40);
  SetColor(clBlack);
  SetParentColor(false);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  strip_ = std::make_unique<TBitmap>();
  // Needs both palette_ and strip_, so it must stay below the lines that create them.
  LoadBitmaps();
  // Owned by this component, which frees it; the plain pointer must not be deleted here.
  timer_ = new TTimer(this);
  // No ticks until SetBlink switches the timer on.
  timer_->SetEnabled(false);
  timer_->SetInterval(1000);
  timer_->OnTimer = [this](TObject* sender) { OnTimerEvent(sender); };
}

TZyImageLed::~TZyImageLed() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyImageLed::SetActive(bool value) {
  // A blinking LED in the designer always shows unlit.
  if (blink_ && IsDesigning()) value = false;
  // Timer ticks come through here too, so a blinking LED fires OnChange at each flip.
  ZySetProperty(*this, active_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TZyImageLed::SetImageType(TZyImageType value) {
  // imageType_ indexes kImageNames, so a value outside the enumeration has to be refused before it
  // is stored.
  if (value < itSound || value > itReplay || !ZyStore(imageType_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyImageLed::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

int TZyImageLed::TimeInterval() const {
  // The interval lives only in the timer; there is no second copy to keep in step.
  return timer_->Interval();
}

void TZyImageLed::SetTimeInterval(int value) {
  timer_->SetInterval(value);
}

void TZyImageLed::SetBlink(bool value) {
  if (!ZyStore(blink_, value)) return;
  if (value) {
    // Blinking starts from unlit, so the first tick lights the LED. OnChange fires here only if it
    // was lit.
    SetActive(false);
    // A handler of that change may have switched blinking off again.
    if (!blink_) return;
  }
  // Reads blink_, not value, to follow the current state. Switching off stops the timer and leaves
  // the LED as the last tick left it.
  if (!IsDesigning()) timer_->SetEnabled(blink_);
}

void TZyImageLed::SetInverted(bool value) {
  ZySetProperty(*this, inverted_, value);
}

void TZyImageLed::LoadBitmaps() {
  // Loaded afresh each time, because the recolouring below uses up the two marker colours and
  // could not be repeated on the same bitmap. itCD, for example, loads IT_CD.
  strip_->LoadFromResourceName(Format("IT_%s", kImageNames[imageType_]));
  PaletteToBMP(strip_.get(), clTeal, clAqua, palette_.get());
}

void TZyImageLed::PaletteModified(TObject*) {
  // A repaint alone would show the old colours, since they are baked into strip_.
  LoadBitmaps();
  Repaint();
}

void TZyImageLed::Change() {
  // A copy is called, so that a handler may free the LED.
  if (TNotifyEvent handler = OnChange) handler(this);
}

void TZyImageLed::OnTimerEvent(TObject*) {
  // Nothing may follow this call, as the change handler may free the LED.
  SetActive(!active_);
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZyImageLed::GlyphRect() const {
  // The strip holds two frames, so a glyph is half its width. A 40 x 20 strip in a 40 x 40 client
  // area gives a 20 x 20 glyph at 10, 10; one larger than the client area gets a negative origin
  // and overhangs on both sides.
  const int glyphWidth = strip_->Width() / 2;
  const int glyphHeight = strip_->Height();
  return Bounds((ClientWidth() - glyphWidth) / 2, (ClientHeight() - glyphHeight) / 2, glyphWidth,
                glyphHeight);
}

// --- Paint -------------------------------------------------------------------------------

void TZyImageLed::Paint() {
  ClearBitmapCanvas();
  TCanvas* canvas = BitmapCanvas();
  const TRect glyph = GlyphRect();
  // The unlit frame starts at 0 and the lit one a glyph's width further on, such as 20 for a 40
  // pixel strip.
  const int sourceLeft = active_ ? glyph.Width() : 0;
  if (inverted_) {
    // The plate in the lamp's colour, the glyph XORed onto it: black glyph
    // pixels leave the plate, the figure's own colour turns black.
    canvas->Brush()->SetColor(palette_->GetColors(active_ ? 1 : 0));
    canvas->FillRect(ClientRect());
    // A colour XORed with itself gives 0, which is black. This relies on the strip being coloured
    // from the same palette as the plate, which PaletteModified ensures by reloading it.
    BitBlt(canvas, glyph.Left, glyph.Top, glyph.Width(), glyph.Height(), strip_->Canvas(), sourceLeft, 0,
           SRCINVERT);
  } else {
    canvas->Brush()->SetStyle(bsClear);
    // Black is passed as the transparent colour, so with the clear brush the background shows
    // around the figure.
    canvas->BrushCopy(glyph, strip_.get(), Bounds(sourceLeft, 0, glyph.Width(), glyph.Height()), clBlack);
  }
  // Runs last, once the picture on the bitmap canvas is complete.
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
