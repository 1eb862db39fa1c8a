/*
 * Draws up to four arrow glyphs around an empty centre, one of them lit, and publishes the
 * control's properties. LoadBitmaps fills an unlit and a lit strip, recolours both from the
 * palette and takes the glyph size that Paint and DrawImage rely on. It runs in the constructor
 * and again from PaletteModified. Paint works out each arrow's place from the client size and
 * Spacing, and DrawImage copies the glyph into the off-screen bitmap.
 */
#include "zuvovez/inputs/ZyJoypad.h"

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// The names stand in the order of the enumeration's values. The local static is built on the first
// call, so kRegistered can use it during static initialisation.
const TEnumInfo& ZyJoypadDirectionInfo() {
  static const TEnumInfo info("TZyJoypadDirection", {"jdNone", "jdUp", "jdDown", "jdLeft", "jdRight"});
  return info;
}

const TEnumInfo& ZyVisibleArrowInfo() {
  static const TEnumInfo info("TZyVisibleArrow", {"vaUp", "vaDown", "vaLeft", "vaRight"});
  return info;
}

namespace {

const char* const kStripResources[] = {"IMAGESOFF", "IMAGESON"};

// Runs once at program start, for the effect of Publish. The defaults listed repeat the member
// initialisers in the header, so change both together.
const bool kRegistered = [] {
  using J = TZyJoypad;
  Publish<J>("TZyJoypad", "TZyGraphicImageControl")
      .Int("Spacing", &J::Spacing, &J::SetSpacing, 4)
      .Enum("Direction", &J::Direction, &J::SetDirection, jdNone, ZyJoypadDirectionInfo())
      .Set("VisibleArrows", &J::VisibleArrows, &J::SetVisibleArrows,
           TZyVisibleArrows{vaUp, vaDown, vaLeft, vaRight}, ZyVisibleArrowInfo())
      .Object("Palette", &J::Palette, &J::SetPalette)
      .Republish({"Align",          "Anchors",     "Constraints", {"Color", clBlack},
                  "DragCursor",     "DragKind",    "DragMode",    {"ParentColor", false},
                  "ParentShowHint", "PopupMenu",   "ShowHint",    "Visible",
                  "OnClick",        "OnDblClick",  "OnDragDrop",  "OnDragOver",
                  "OnEndDock",      "OnEndDrag",   "OnMouseDown", "OnMouseMove",
                  "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyJoypad::TZyJoypad(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 55, 55);
  SetParentColor(false);
  SetColor(clBlack);
  // The palette must exist before LoadBitmaps, which recolours with it. Called from a constructor,
  // LoadBitmaps resolves to this class's version, not a descendant's override.
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  LoadBitmaps();
}

// --- Setters -----------------------------------------------------------------------------

void TZyJoypad::SetSpacing(int value) {
  if (value < 0) return;
  ZySetProperty(*this, spacing_, value);
}

void TZyJoypad::SetDirection(TZyJoypadDirection value) {
  // Stops values cast from outside the enumeration; the type is unsigned, so only the upper end
  // needs a test.
  if (value > jdRight) return;
  ZySetProperty(*this, direction_, value);
}

void TZyJoypad::SetVisibleArrows(TZyVisibleArrows value) {
  ZySetProperty(*this, visibleArrows_, value);
}

void TZyJoypad::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyJoypad::PaletteModified(TObject*) {
  // Loading afresh starts again from the key colours, so recolouring never compounds.
  LoadBitmaps();
  Repaint();
}

void TZyJoypad::LoadBitmaps() {
  for (int i = 0; i < 2; ++i) {
    if (!strips_[i]) strips_[i] = std::make_unique<TBitmap>();
    strips_[i]->LoadFromResourceName(kStripResources[i]);
    PaletteToBMP(strips_[i].get(), clGreen, clLime, palette_.get());
  }
  // Four glyphs lie side by side, so a strip 60 wide gives glyphs 15 wide. Only the unlit strip is
  // measured; the lit one must have the same layout.
  glyphWidth_ = strips_[0]->Width() / 4;
  glyphHeight_ = strips_[0]->Height();
}

// --- Paint -------------------------------------------------------------------------------

void TZyJoypad::DrawImage(int x, int y, int index, bool on) {
  TCanvas* canvas = BitmapCanvas();
  // The brush is still the solid Color of ClearBitmapCanvas: black pixels take it.
  canvas->BrushCopy(Bounds(x, y, glyphWidth_, glyphHeight_), strips_[on ? 1 : 0].get(),
                    Bounds(index * glyphWidth_, 0, glyphWidth_, glyphHeight_), clBlack);
}

void TZyJoypad::Paint() {
  ClearBitmapCanvas();
  const int gw = glyphWidth_, gh = glyphHeight_;
  const int cx = (ClientWidth() - gw) / 2, cy = (ClientHeight() - gh) / 2;
  // Spacing is at most INT_MAX: the sums are taken in 64 bits and cut to a
  // place far outside any canvas, where nothing is drawn.
  auto place = [](int centre, std::int64_t offset) {
    const std::int64_t v = centre + offset;
    return static_cast<int>(v < -(1 << 24) ? -(1 << 24) : v > (1 << 24) ? (1 << 24) : v);
  };
  // With glyphs 15 wide, a client width of 55 and Spacing 4, cx is 20 and dx is 7 + 3 + 4 = 14:
  // left arrow at 6, right at 34.
  const std::int64_t dy = gh / 2 + 3 + static_cast<std::int64_t>(spacing_);
  const std::int64_t dx = gw / 2 + 3 + static_cast<std::int64_t>(spacing_);
  // The index is the glyph's position in the strip: up, down, left, right. A direction whose arrow
  // is not in VisibleArrows lights nothing.
  if (visibleArrows_.Contains(vaUp)) DrawImage(cx, place(cy, -dy), 0, direction_ == jdUp);
  if (visibleArrows_.Contains(vaDown)) DrawImage(cx, place(cy, dy), 1, direction_ == jdDown);
  if (visibleArrows_.Contains(vaLeft)) DrawImage(place(cx, -dx), cy, 2, direction_ == jdLeft);
  if (visibleArrows_.Contains(vaRight)) DrawImage(place(cx, dx), cy, 3, direction_ == jdRight);
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
