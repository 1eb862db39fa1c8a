#include "zuvovez/inputs/ZyArrow.h"

#include "zuvovez/foundation/ZyPaint.h"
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
  palette_ = new TZyPalette();
  palette_->OnChange = [this](TObject* sender) { PaletteModified(sender); };
  glyphs_ = new TZyBitmapList();
  glyphs_->SetNumGlyphs(2);
  LoadBitmaps();
}

TZyArrow::~TZyArrow() {
  delete palette_;
  palette_ = nullptr;
  delete glyphs_;
  glyphs_ = nullptr;
}

// --- Setters -----------------------------------------------------------------------------

void TZyArrow::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  Repaint();
}

void TZyArrow::SetDirection(TZyArrowDirection value) {
  // A value outside the enumeration (from code) would index past the names.
  if (value == direction_ || value > pdDown) return;
  direction_ = value;
  LoadBitmaps();
  Repaint();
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
  PaletteToBMP(glyphs_, clGreen, clLime, palette_);
}

// --- Paint -------------------------------------------------------------------------------

void TZyArrow::Paint() {
  ClearBitmapCanvas();
  // Active follows the mouse. The glyph drawn below already shows the new
  // state, so the flag is stored without the setter's nested repaint.
  if (trackMouse_) active_ = mouseOver_;
  const int g = active_ ? 1 : 0;
  const int gw = glyphs_->GetGlyphWidth(), gh = glyphs_->GetGlyphHeight();
  // Centred and never scaled; a control smaller than the glyph cuts it.
  const int x = (Width() - gw) / 2, y = (Height() - gh) / 2;
  TCanvas* canvas = BitmapCanvas();
  canvas->Brush()->SetStyle(bsClear);
  canvas->BrushCopy(Bounds(x, y, gw, gh), glyphs_, glyphs_->GetImageRect(g), clWhite);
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
