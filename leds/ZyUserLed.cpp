#include "zuvovez/leds/ZyUserLed.h"

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The user LED's bevel starts without an inner ring, whose colours are lime
// and green. Its stored defaults say so, so a form stores exactly what
// differs from a new user LED's bevel and every stored value comes back.
class TZyUserLedBevel : public TZyBevel {};

const bool kRegistered = [] {
  Publish<TZyUserLedBevel>("TZyUserLedBevel", "TZyBevel")
      .Republish({{"InnerShadow", clGreen}, {"InnerHighlight", clLime}, {"InnerStyle", bsNone}});
  Publish<TZyUserLed>("TZyUserLed", "TZyGraphicControl")
      .Object("Bevel", &TZyUserLed::Bevel, &TZyUserLed::SetBevel)
      .Object("Palette", &TZyUserLed::Palette, &TZyUserLed::SetPalette)
      .Bool("Active", &TZyUserLed::Active, &TZyUserLed::SetActive, false)
      .Color("OutlineColor", &TZyUserLed::OutlineColor, &TZyUserLed::SetOutlineColor, clBlack)
      .Int("OutlineWidth", &TZyUserLed::OutlineWidth, &TZyUserLed::SetOutlineWidth, 1)
      .Event("OnChange", &TZyUserLed::OnChange)
      .Republish({"Align",       "Anchors",        "Constraints", "DragCursor", "DragKind",  "DragMode",
                  "Hint",        "ParentShowHint", "PopupMenu",   "ShowHint",   "Visible",   "OnClick",
                  "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnEndDock",  "OnEndDrag", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyUserLed::TZyUserLed(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  style.Exclude(csSetCaption);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetWidth(20);
  SetHeight(10);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  bevel_ = ZyMakePart<TZyUserLedBevel>([this](TObject* sender) { BevelChanged(sender); });
}

TZyUserLed::~TZyUserLed() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyUserLed::SetBevel(const TZyBevel* value) {
  bevel_->Assign(value);
}

void TZyUserLed::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyUserLed::SetActive(bool value) {
  ZySetProperty(*this, active_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TZyUserLed::SetOutlineColor(TColor value) {
  ZySetProperty(*this, outlineColor_, value);
}

void TZyUserLed::SetOutlineWidth(int value) {
  ZySetProperty(*this, outlineWidth_, value);
}

void TZyUserLed::PaletteModified(TObject*) {
  Repaint();
}

void TZyUserLed::BevelChanged(TObject*) {
  Repaint();
}

void TZyUserLed::Change() {
  if (OnChange) OnChange(this);
}

// --- Paint -------------------------------------------------------------------------------

void TZyUserLed::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (outlineWidth_ > 0) DrawFrame3D(canvas, r, outlineColor_, outlineColor_, outlineWidth_);
  PaintBevel(canvas, r, bevel_.get());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(palette_->GetColors(active_ ? 1 : 0));
  canvas->FillRect(r);
}

}  // namespace zuvovez
