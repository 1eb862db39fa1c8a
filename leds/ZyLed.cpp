#include "zuvovez/leds/ZyLed.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyLedTypeInfo() {
  static const TEnumInfo info("TZyLedType", {"ltRounded", "ltRectangle", "ltLargeRect"});
  return info;
}

namespace {

// The resource name of each LED type, in the order of TZyLedType.
const char* const kLedTypeNames[] = {"RND", "RECT", "BIG"};

// The LED's palette starts maroon and red. Its stored defaults say so, so a
// form stores exactly the colours that differ from a new LED's, and a colour
// set back to the plain palette's green or lime is stored and comes back.
class TZyLedPalette : public TZyPalette {};

const bool kRegistered = [] {
  Publish<TZyLedPalette>("TZyLedPalette", "TZyPalette").Republish({{"Low", clMaroon}, {"High", clRed}});
  Publish<TCustomZyLed>("TCustomZyLed", "TZyGraphicImageControl");
  Publish<TZyLed>("TZyLed", "TCustomZyLed")
      .Bool("Active", &TZyLed::Active, &TZyLed::SetActive, false)
      .Object("Palette", &TZyLed::Palette, &TZyLed::SetPalette)
      .Enum("LedType", &TZyLed::LedType, &TZyLed::SetLedType, ltRounded, ZyLedTypeInfo())
      .Enum("Layout", &TZyLed::Layout, &TZyLed::SetLayout, ImageLeft, ZyImageTextLayoutInfo())
      .Int("Margin", &TZyLed::Margin, &TZyLed::SetMargin, -1)
      .Int("Spacing", &TZyLed::Spacing, &TZyLed::SetSpacing, 5)
      .Event("OnChange", &TZyLed::OnChange)
      .Republish({"Align",
                  "Anchors",
                  "BiDiMode",
                  "Constraints",
                  "Caption",
                  {"Color", clBlack},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Font",
                  "Hint",
                  "ParentBiDiMode",
                  {"ParentColor", false},
                  "ParentFont",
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

TCustomZyLed::TCustomZyLed(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csClickEvents);
  style.Include(csOpaque);
  style.Include(csReplicatable);
  style.Exclude(csSetCaption);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetWidth(25);
  SetHeight(25);
  SetParentColor(false);
  SetColor(clBlack);
  Font()->SetColor(clWhite);
  palette_ = ZyMakePart<TZyLedPalette>([this](TObject* sender) { PaletteModified(sender); });
  strip_ = std::make_unique<TBitmap>();
  LoadBitmaps();
}

TCustomZyLed::~TCustomZyLed() = default;

// --- Setters -----------------------------------------------------------------------------

void TCustomZyLed::SetActive(bool value) {
  ZySetProperty(*this, active_, value, TZyRefresh::Repaint, [this] { Changed(); });
}

void TCustomZyLed::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TCustomZyLed::SetLedType(TZyLedType value) {
  // A value outside the enumeration (from code) would index past the names.
  if (value == ledType_ || value < ltRounded || value > ltLargeRect) return;
  ledType_ = value;
  LoadBitmaps();
  Repaint();
}

void TCustomZyLed::SetLayout(TZyImageTextLayout value) {
  ZySetProperty(*this, layout_, value);
}

void TCustomZyLed::SetMargin(int value) {
  ZySetProperty(*this, margin_, value);
}

void TCustomZyLed::SetSpacing(int value) {
  ZySetProperty(*this, spacing_, value);
}

void TCustomZyLed::LoadBitmaps() {
  strip_->LoadFromResourceName(Format("LI_%s", kLedTypeNames[ledType_]));
  PaletteToBMP(strip_.get(), clMaroon, clRed, palette_.get());
  stockStrip_ = true;
  stripLow_ = ColorToRGB(palette_->Low());
  stripHigh_ = ColorToRGB(palette_->High());
}

void TCustomZyLed::PaletteModified(TObject*) {
  LoadBitmaps();
  Repaint();
}

void TCustomZyLed::Changed() {
  if (OnChange) OnChange(this);
}

void TCustomZyLed::CMTextChanged(TMessage& message) {
  TZyGraphicImageControl::CMTextChanged(message);
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

void TCustomZyLed::CalcPaintParams() {
  // Without a caption the layout follows from sizes and numbers alone, and
  // an unchanged one is not worked out again.
  const bool plain = Caption().empty();
  const TZyFaceKey layoutKey{ClientWidth(), ClientHeight(),  layout_,         margin_,
                             spacing_,      strip_->Width(), strip_->Height()};
  if (plain && layoutKnown_ && layoutKey == layoutKey_) return;
  layoutKey_ = layoutKey;
  layoutKnown_ = plain;
  // The caption is measured in the control's font; without a caption
  // nothing is measured and the font need not be set.
  TCanvas* canvas = Canvas();
  if (!Caption().empty()) canvas->Font()->Assign(Font());
  const TPoint glyphSize(strip_->Width() / 2, strip_->Height());
  TPoint glyphPos;
  CalcImageTextLayout(canvas, ClientRect(), TPoint(0, 0), Caption(), layout_, margin_, spacing_, glyphSize,
                      glyphPos, textRect_);
  // A margin near the end of the integer range puts the glyph at its edge;
  // its far corner stops there instead of wrapping around to the other end.
  auto farEdge = [](int start, int size) {
    return static_cast<int>(
        std::min<std::int64_t>(std::int64_t{start} + size, std::numeric_limits<int>::max()));
  };
  glyphRect_ =
      TRect(glyphPos.X, glyphPos.Y, farEdge(glyphPos.X, glyphSize.X), farEdge(glyphPos.Y, glyphSize.Y));
}

// --- Paint -------------------------------------------------------------------------------

void TCustomZyLed::DrawGlyph(TCanvas* canvas) {
  const int glyphWidth = strip_->Width() / 2;
  const TRect source = Bounds(active_ ? glyphWidth : 0, 0, glyphWidth, strip_->Height());
  canvas->Brush()->SetStyle(bsClear);
  canvas->BrushCopy(glyphRect_, strip_.get(), source, clBlack);
}

TBitmap* TCustomZyLed::SharedFace() {
  // Panels hold many LEDs of few kinds: a few hundred faces cover them.
  static TZyFaceCache* const faces = new TZyFaceCache(256, 1 << 20);
  if (!stockStrip_ || !Caption().empty()) return nullptr;
  const int w = ClientWidth(), h = ClientHeight();
  const TZyFaceKey key{
      ledType_, stripLow_, stripHigh_,      active_,        Color(),          ColorToRGB(Color()),
      w,        h,         glyphRect_.Left, glyphRect_.Top, glyphRect_.Right, glyphRect_.Bottom};
  if (TBitmap* face = faces->Find(key, faceMemo_)) return face;
  TBitmap* face = faces->Add(key, w, h);
  if (!face) return nullptr;
  // The same drawing as the off-screen picture's below, on the face.
  TCanvas* canvas = face->Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(TRect(0, 0, w, h));
  DrawGlyph(canvas);
  return face;
}

void TCustomZyLed::Paint() {
  CalcPaintParams();
  if (TBitmap* face = SharedFace()) {
    BitBlt(Canvas(), 0, 0, Width(), Height(), face->Canvas(), 0, 0, SRCCOPY);
    return;
  }
  ClearBitmapCanvas();
  TCanvas* canvas = BitmapCanvas();
  DrawGlyph(canvas);
  canvas->Brush()->SetColor(Color());
  if (!Caption().empty()) {
    // An empty caption draws nothing, so the text pass is left out.
    canvas->Font()->Assign(Font());
    DrawText(canvas, Caption(), textRect_, DT_SINGLELINE | DT_VCENTER);
  }
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
