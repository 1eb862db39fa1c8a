/*
 * Builds, lays out and draws a horizontal row of LEDs. CreateItems makes the LED objects, which
 * enter themselves in items_ on construction and leave it on destruction. A changed LED asks its
 * row for DrawLed, while a full paint goes through Redraw; both take the place from LedRect and
 * the pixels from DrawLedAt. A new count or a palette change replaces the LED objects, so a
 * pointer from GetItem must not be kept across either.
 */
#include "zuvovez/leds/ZyScanLeds.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// The names stand in the order of the enum's values, so a new style needs its name at the same
// place in both lists.
const TEnumInfo& ZyLedStyleInfo() {
  static const TEnumInfo info("TZyLedStyle", {"lsRaised", "lsLowered", "lsNone", "lsFlat"});
  return info;
}

// The row's properties, available to the scanner and the indicator to
// republish; the row itself publishes none.
struct TZyScanLedsProperties {
  static bool Declare() {
    using T = TCustomZyScanLeds;
    // The defaults repeat the field initialisers in the header (7, lsRaised, 2, false, true) and
    // must change together with them. SetLeds is virtual, so a call through this pointer reaches a
    // descendant's override.
    zuvovez::Declare<T>("TCustomZyScanLeds", "TZyGraphicControl")
        .Int("Leds", &T::Leds, &T::SetLeds, 7)
        .Enum("LedStyle", &T::LedStyle, &T::SetLedStyle, lsRaised, ZyLedStyleInfo())
        .Int("Spacing", &T::Spacing, &T::SetSpacing, 2)
        .Bool("PlainColors", &T::PlainColors, &T::SetPlainColors, false)
        .Object("Palette", &T::Palette, &T::SetPalette)
        .Bool("Transparent", &T::Transparent, &T::SetTransparent, true);
    return true;
  }
};

namespace {
const bool kRegistered = TZyScanLedsProperties::Declare();
}  // namespace

// --- TZyScanLed --------------------------------------------------------------------------

TZyScanLed::TZyScanLed(TCustomZyScanLeds* owner, TColor offColor, TColor onColor)
    : offColor_(offColor), onColor_(onColor) {
  // The index is the list length before the LED was added: the first gets 0, the seventh 6.
  // Without an owner it stays -1 and Update does nothing.
  if (owner) {
    index_ = owner->AddItem(this);
    owner_ = owner;
  }
}

TZyScanLed::~TZyScanLed() {
  if (owner_) owner_->RemoveItem(this);
}

void TZyScanLed::SetActive(bool value) {
  if (!ZyStore(active_, value)) return;
  Update();
}

// These colours belong to this LED object alone; the next CreateItems starts again from the
// palette's.
void TZyScanLed::SetColors(TColor offColor, TColor onColor) {
  if (offColor == offColor_ && onColor == onColor_) return;
  offColor_ = offColor;
  onColor_ = onColor;
  Update();
}

void TZyScanLed::Update() {
  if (owner_) owner_->DrawLed(this);
}

// --- Construction ------------------------------------------------------------------------

TCustomZyScanLeds::TCustomZyScanLeds(TComponent* owner) : TZyGraphicControl(owner) {
  // A new row is transparent, so the style must not claim that it covers its area; SetTransparent
  // keeps the two in step later.
  TControlStyle style = ControlStyle();
  style.Exclude(csOpaque);
  SetControlStyle(style);
  SetWidth(250);
  SetHeight(9);
  // The palette has to exist before CreateItems, which reads Low and High from it.
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  CreateItems();
}

TCustomZyScanLeds::~TCustomZyScanLeds() {
  // Must run while items_ is still alive, because each LED's destructor calls RemoveItem. The list
  // holds plain pointers and would not free the LEDs itself.
  DestroyItems();
}

int TCustomZyScanLeds::AddItem(TZyScanLed* led) {
  items_.push_back(led);
  return static_cast<int>(items_.size()) - 1;
}

void TCustomZyScanLeds::RemoveItem(TZyScanLed* led) {
  // The row frees its LEDs from the last one, so look there first.
  if (!items_.empty() && items_.back() == led) {
    items_.pop_back();
    return;
  }
  // An LED that is not the last is searched for; one that is not in the list changes nothing.
  auto it = std::find(items_.begin(), items_.end(), led);
  if (it != items_.end()) items_.erase(it);
}

// An index outside the row gives nullptr, so a caller may pass -1 for "no LED", as the scanner
// does with its position.
TZyScanLed* TCustomZyScanLeds::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

// The old LEDs go first, so that the new ones are numbered from 0 again. A count of 0 or less
// skips the loop and leaves the row empty.
void TCustomZyScanLeds::CreateItems() {
  DestroyItems();
  for (int i = 0; i < leds_; ++i) new TZyScanLed(this, palette_->Low(), palette_->High());
}

void TCustomZyScanLeds::DestroyItems() {
  while (!items_.empty()) delete items_.back();
}

// --- Setters -----------------------------------------------------------------------------

void TCustomZyScanLeds::SetLeds(int value) {
  if (value == leds_ || value > kMaxLeds) return;
  // Stored before CreateItems, which takes the count from leds_.
  leds_ = value;
  CreateItems();
  UpdateControlCanvas();
}

void TCustomZyScanLeds::SetSpacing(int value) {
  if (ZyStore(spacing_, value)) UpdateControlCanvas();
}

void TCustomZyScanLeds::SetLedStyle(TZyLedStyle value) {
  if (ZyStore(ledStyle_, value)) UpdateControlCanvas();
}

void TCustomZyScanLeds::SetPlainColors(bool value) {
  if (ZyStore(plainColors_, value)) UpdateControlCanvas();
}

void TCustomZyScanLeds::SetTransparent(bool value) {
  if (!ZyStore(transparent_, value)) return;
  TControlStyle style = ControlStyle();
  if (transparent_)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  // The style is updated before the row is shown again, and UpdateControlCanvas already goes by
  // the new transparent_: turning transparent invalidates the parent, so that the old fill is
  // erased.
  SetControlStyle(style);
  UpdateControlCanvas();
}

void TCustomZyScanLeds::SetPalette(const TZyPalette* value) {
  // Nothing is redrawn here; PaletteModified rebuilds and repaints the row when the palette
  // reports its change.
  palette_->Assign(value);
}

void TCustomZyScanLeds::UpdateControlCanvas() {
  if (!transparent_) {
    Repaint();
  } else if (Parent()) {
    // The parent repaints its background under the row; the row then paints
    // over it.
    const TRect r = BoundsRect();
    zuvovez::InvalidateRect(Parent(), &r, true);
  }
}

void TCustomZyScanLeds::PaletteModified(TObject*) {
  // The order matters: the new LEDs are all unlit, so the descendants light theirs again before
  // the repaint shows the row.
  CreateItems();
  RestoreLedStates();
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

TRect TCustomZyScanLeds::LedRect(int index) const {
  // No LEDs, or no pixel left for each: there is nothing to draw.
  if (leds_ <= 0 || index < 0 || index >= leds_) return TRect();
  using I = std::int64_t;
  // 64-bit arithmetic keeps a large spacing times the number of gaps from overflowing int.
  const I n = leds_;
  const I width = ClientWidth();
  const I height = ClientHeight();
  const I gaps = I{spacing_} * (n - 1);
  // All LEDs get the same whole width. With 7 LEDs and spacing 2 the gaps take 12 pixels: a width
  // of 250 leaves 238, or 34 for each LED. A width of 18 leaves 6, which divides to 0, and the row
  // draws nothing.
  const I w = (width - gaps) / n;
  if (w <= 0 || height <= 0) return TRect();
  // Pixels left over by the division are split between both ends. At width 252, 240 / 7 is 34 with
  // 2 left, so the row starts at 1 and LED 3 covers 109 up to 143.
  const I offset = (width - gaps - w * n) / 2;
  const I left = offset + I{index} * (w + spacing_);
  const I right = left + w;
  constexpr I kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (left < kMin || right > kMax) return TRect();
  return TRect(static_cast<int>(left), 0, static_cast<int>(right), static_cast<int>(height));
}

// --- Paint -------------------------------------------------------------------------------

void TCustomZyScanLeds::Paint() {
  // A transparent row skips the fill and leaves the parent's background in the gaps.
  if (!transparent_) {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
  }
  Redraw();
}

void TCustomZyScanLeds::Redraw() {
  // What TZyScanLed::Update does for each LED, with the canvas looked up
  // once for the row.
  if (!Parent()) return;
  TCanvas* canvas = Canvas();
  for (TZyScanLed* led : items_) {
    const TRect r = LedRect(led->Index());
    if (!IsRectEmpty(r)) DrawLedAt(canvas, led, r);
  }
}

void TCustomZyScanLeds::DrawLed(TZyScanLed* led) {
  // Without a parent there is no surface; the next paint shows the state.
  if (!led || !Parent()) return;
  const TRect r = LedRect(led->Index());
  if (!IsRectEmpty(r)) DrawLedAt(Canvas(), led, r);
}

void TCustomZyScanLeds::DrawLedAt(TCanvas* canvas, TZyScanLed* led, const TRect& r) {
  // A face covers its whole rectangle and depends only on what the key
  // lists, so rows and LEDs alike share it. Colours are in the key as set
  // (clNone draws otherwise than black) and as the system scheme resolves
  // them now.
  static TZyFaceCache* const faces = new TZyFaceCache(512, 1 << 20);
  const int w = r.Width(), h = r.Height();
  // Both colours belong in the key whatever the state, since a plain raised LED that is off has
  // its body in OffColor and an edge in OnColor. Anything new that DrawLedFace depends on must be
  // added here, or LEDs would share a wrong face.
  const TZyFaceKey key{w,
                       h,
                       led->OffColor(),
                       led->OnColor(),
                       ColorToRGB(led->OffColor()),
                       ColorToRGB(led->OnColor()),
                       led->Active(),
                       ledStyle_,
                       plainColors_,
                       ColorToRGB(clBtnHighlight),
                       ColorToRGB(clBtnShadow)};
  TBitmap* face = faces->Find(key, led->faceMemo_);
  if (!face) {
    // A new face is drawn once at the origin, then copied to each LED with an equal key. When the
    // cache gives no bitmap, the LED is drawn straight onto the canvas at r.
    face = faces->Add(key, w, h);
    if (face) DrawLedFace(face->Canvas(), TRect(0, 0, w, h), led);
  }
  if (face)
    BitBlt(canvas, r.Left, r.Top, w, h, face->Canvas(), 0, 0, SRCCOPY);
  else
    DrawLedFace(canvas, r, led);
}

void TCustomZyScanLeds::DrawLedFace(TCanvas* canvas, TRect r, const TZyScanLed* led) const {
  const TColor color = led->Active() ? led->OnColor() : led->OffColor();
  if (plainColors_) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
  } else {
    DrawGradient(canvas, r, color, clBlack, voVertical, 1);
  }
  // The frames go over the body, so the body has to be painted first.
  switch (ledStyle_) {
    case lsRaised:
      DrawFrame3D(canvas, r, clBlack, clBlack, 1);
      if (!plainColors_)
        DrawFrame3D(canvas, r, color, clBlack, 1);
      else if (!led->Active())
        DrawFrame3D(canvas, r, led->OnColor(), led->OffColor(), 1);
      else
        DrawFrame3D(canvas, r, clBtnHighlight, led->OnColor(), 1);
      break;
    case lsLowered:
      DrawFrame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
      DrawFrame3D(canvas, r, clBlack, clBlack, 1);
      break;
    case lsNone:
      break;
    case lsFlat:
      DrawFrame3D(canvas, r, clBlack, clBlack, 1);
      break;
  }
}

}  // namespace zuvovez
