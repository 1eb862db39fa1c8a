#include "zuvovez/inputs/ZyArrow.h"

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyArrowDirectionInfo() {
  static const TEnumInfo info("TZyArrowDirection", {"pdLeft", "pdRight", "pdUp", "pdDown"});
  return info;
}

namespace {

// The strip of each direction, in the order of TZyArrowDirection.
const char* const kArrowResources[] = {"LEFTARROW", "RIGHTARROW", "UPARROW", "DOWNARROW"};

const bool kRegistered = [] {
  using A = TZyArrow;
  Publish<A>("TZyArrow", "TZyGraphicImageControl")
      .Bool("Active", &A::Active, &A::SetActive, false)
      .Enum("Direction", &A::Direction, &A::SetDirection, pdUp, ZyArrowDirectionInfo())
      .Object("Palette", &A::Palette, &A::SetPalette)
      .Bool("TrackMouse", &A::TrackMouse, &A::SetTrackMouse, false)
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

TZyArrow::TZyArrow(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  // Two quick clicks are two clicks, not a double click.
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 50, 45);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  glyphs_ = std::make_unique<TZyBitmapList>();
  glyphs_->SetNumGlyphs(2);
  LoadBitmaps();
}

// --- Setters -----------------------------------------------------------------------------

void TZyArrow::SetActive(bool value) {
  // Compared with what shows: while tracking, that is the mouse-over state.
  if (value == Active()) return;
  active_ = value;
  Repaint();
}

void TZyArrow::SetDirection(TZyArrowDirection value) {
  // A value outside the enumeration (from code) would index past the names.
  if (value > pdDown || !ZyStore(direction_, value)) return;
  LoadBitmaps();
  Repaint();
}

void TZyArrow::SetTrackMouse(bool value) {
  // Tracking ends with the state it showed, as if the last paint had stored it.
  if (trackMouse_ && !value) active_ = mouseOver_;
  trackMouse_ = value;
}

void TZyArrow::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyArrow::PaletteModified(TObject*) {
  // Loading afresh starts again from the key colours, so recolouring never compounds.
  LoadBitmaps();
  Repaint();
}

void TZyArrow::LoadBitmaps() {
  glyphs_->LoadFromResourceName(kArrowResources[direction_]);
  PaletteToBMP(glyphs_.get(), clGreen, clLime, palette_.get());
}

// --- Paint -------------------------------------------------------------------------------

void TZyArrow::Paint() {
  ClearBitmapCanvas();
  const int g = Active() ? 1 : 0;
  const int gw = glyphs_->GetGlyphWidth(), gh = glyphs_->GetGlyphHeight();
  // Centred and never scaled; a control smaller than the glyph cuts it.
  const int x = (Width() - gw) / 2, y = (Height() - gh) / 2;
  TCanvas* canvas = BitmapCanvas();
  canvas->Brush()->SetStyle(bsClear);
  canvas->BrushCopy(Bounds(x, y, gw, gh), glyphs_.get(), glyphs_->GetImageRect(g), clWhite);
  TZyGraphicImageControl::Paint();
}

// --- Input -------------------------------------------------------------------------------

void TZyArrow::CMMouseEnter(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyGraphicImageControl::CMMouseEnter(message);
  if (!self) return;
  mouseOver_ = true;
  Repaint();
}

void TZyArrow::CMMouseLeave(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyGraphicImageControl::CMMouseLeave(message);
  if (!self) return;
  mouseOver_ = false;
  Repaint();
}

}  // namespace zuvovez
