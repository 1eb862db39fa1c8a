/*
 * Draws up to three lamps, green, yellow and red, in a centred row or column. Each lamp is one
 * cell of a lit or an unlit strip of three. The setters store a property and request a repaint.
 * Paint then asks LampRect for each lamp's place and copies the matching cell into the off-screen
 * picture. LampRect relies on two cached results: the cell size, renewed by LoadBitmaps with the
 * lamp type, and the count of visible lamps, renewed by SetLedsVisible.
 */
#include "zuvovez/leds/ZyLights.h"

#include <cstdint>
#include <limits>

#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyLightsStateInfo() {
  // Built on the first call, so the table already exists when the registration below asks for it
  // during static initialisation.
  static const TEnumInfo info("TZyLightsState", {"lsGreen", "lsYellow", "lsRed"});
  return info;
}

const TEnumInfo& ZyLightsOrderInfo() {
  static const TEnumInfo info("TZyLightsOrder", {"loGreenToRed", "loRedToGreen"});
  return info;
}

const TEnumInfo& ZyLightsTypeInfo() {
  static const TEnumInfo info("TZyLightsType", {"ltGlassRounded", "ltGlassRect"});
  return info;
}

namespace {

// The resource name of each lamp type, in the order of TZyLightsType.
const char* const kTypeNames[] = {"LEDRND", "LEDRECT"};

// The constant exists for its initialiser, which publishes the class as a side effect. The
// defaults for Color and ParentColor repeat what the constructor sets, so the two places must
// change together.
const bool kRegistered = [] {
  using T = TZyLights;
  Publish<T>("TZyLights", "TZyGraphicImageControl")
      .Set("LedState", &T::LedState, &T::SetLedState, TZyLightsStates{}, ZyLightsStateInfo())
      .Int("Spacing", &T::Spacing, &T::SetSpacing, 5)
      .Enum("Order", &T::Order, &T::SetOrder, loGreenToRed, ZyLightsOrderInfo())
      .Enum("Orientation", &T::Orientation, &T::SetOrientation, voHorizontal, ZyOrientationInfo())
      .Set("LedsVisible", &T::LedsVisible, &T::SetLedsVisible, TZyLightsVisible{lsGreen, lsYellow, lsRed},
           ZyLightsStateInfo())
      .Enum("LedType", &T::LedType, &T::SetLedType, ltGlassRect, ZyLightsTypeInfo())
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

TZyLights::TZyLights(TComponent* owner) : TZyGraphicImageControl(owner) {
  // csOpaque declares that the control covers its whole area; Paint keeps that promise by clearing
  // the entire picture first.
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetWidth(80);
  SetHeight(45);
  SetParentColor(false);
  SetColor(clBlack);
  litStrip_ = std::make_unique<TBitmap>();
  unlitStrip_ = std::make_unique<TBitmap>();
  // Both strips must exist by now, as LoadBitmaps loads into them without a check.
  LoadBitmaps();
}

TZyLights::~TZyLights() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyLights::SetLedState(TZyLightsStates value) {
  // This is the one setter that passes Change on: OnChange reports lamp states, not changes of
  // look or layout.
  ZySetProperty(*this, ledState_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TZyLights::SetSpacing(int value) {
  ZySetProperty(*this, spacing_, value);
}

void TZyLights::SetOrder(TZyLightsOrder value) {
  // LampRect would treat any stray value as loRedToGreen.
  if (value < loGreenToRed || value > loRedToGreen) return;
  ZySetProperty(*this, order_, value);
}

void TZyLights::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  ZySetProperty(*this, orientation_, value);
}

void TZyLights::SetLedsVisible(TZyLightsVisible value) {
  if (!ZyStore(ledsVisible_, value)) return;
  // Counted here once because LampRect needs the total for every lamp. Contains adds 0 or 1, so
  // green and red alone give 2.
  visibleCount_ = 0;
  for (TZyLightsState lamp : {lsGreen, lsYellow, lsRed}) visibleCount_ += ledsVisible_.Contains(lamp);
  Repaint();
}

void TZyLights::SetLedType(TZyLightsType value) {
  // The range tests come first, so ZyStore never stores a value that would index past kTypeNames.
  if (value < ltGlassRounded || value > ltGlassRect || !ZyStore(ledType_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyLights::LoadBitmaps() {
  litStrip_->LoadFromResourceName(Format("%s%s", kTypeNames[ledType_], "ON3"));
  unlitStrip_->LoadFromResourceName(Format("%s%s", kTypeNames[ledType_], "OFF3"));
  // The unlit strip sets the cell size for both strips, so the lit one needs the same dimensions.
  lampWidth_ = unlitStrip_->Width() / 3;
  lampHeight_ = unlitStrip_->Height();
}

void TZyLights::Change() {
  // A copy is called, so that a handler may free the lights.
  if (TNotifyEvent handler = OnChange) handler(this);
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZyLights::LampRect(TZyLightsState lamp) const {
  if (!ledsVisible_.Contains(lamp)) return TRect();
  // The lamps in drawing order; a hidden one takes no place.
  const TZyLightsState forward[] = {lsGreen, lsYellow, lsRed};
  const TZyLightsState backward[] = {lsRed, lsYellow, lsGreen};
  const TZyLightsState* order = order_ == loGreenToRed ? forward : backward;
  std::int64_t place = 0;
  // Counts the visible lamps ahead of this one. With loRedToGreen and yellow hidden, green gets
  // place 1, after red.
  for (int i = 0; i < 3 && order[i] != lamp; ++i) place += ledsVisible_.Contains(order[i]);
  // A spacing near the integer limits must not wrap the sums around.
  using I = std::int64_t;
  const I n = visibleCount_, w = lampWidth_, h = lampHeight_, s = spacing_;
  I x, y;
  if (orientation_ == voHorizontal) {
    // Centres the whole row, then steps to the lamp's place. For a width of 80, three lamps 20
    // wide and spacing 5, the row starts at (80 - 60 - 10) / 2 = 5 and the lamps at 5, 30 and 55.
    // A row wider than the control starts at a negative x.
    x = (I{ClientWidth()} - n * w - (n - 1) * s) / 2 + place * (w + s);
    y = (I{ClientHeight()} - h) / 2;
  } else {
    x = (I{ClientWidth()} - w) / 2;
    y = (I{ClientHeight()} - n * h - (n - 1) * s) / 2 + place * (h + s);
  }
  constexpr I kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // A lamp whose edges do not fit in an int gets an empty rectangle, which Paint skips like a
  // hidden lamp.
  if (x < kMin || y < kMin || x + w > kMax || y + h > kMax) return TRect();
  return TRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h));
}

// --- Paint -------------------------------------------------------------------------------

void TZyLights::Paint() {
  // The clear leaves the brush solid in Color, which BrushCopy paints the
  // lamps' black corners with.
  ClearBitmapCanvas();
  TCanvas* canvas = BitmapCanvas();
  // The painting sequence is fixed whatever Order says; it shows only when a negative spacing
  // makes lamps overlap, where the later one covers the earlier.
  for (TZyLightsState lamp : {lsGreen, lsYellow, lsRed}) {
    const TRect dest = LampRect(lamp);
    if (IsRectEmpty(dest)) continue;
    // The lamp's ordinal is also its cell number: with cells 20 wide, ordinal 2 reads from x 40 up
    // to 60.
    const int i = static_cast<int>(lamp);
    TBitmap* strip = ledState_.Contains(lamp) ? litStrip_.get() : unlitStrip_.get();
    canvas->BrushCopy(dest, strip, TRect(i * lampWidth_, 0, i * lampWidth_ + lampWidth_, lampHeight_),
                      clBlack);
  }
  // Comes last, since the inherited Paint shows the finished off-screen picture.
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
