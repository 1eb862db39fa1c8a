#include "zuvovez/displays/ZyDigit.h"

#include <algorithm>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  Publish<TZyDigit>("TZyDigit", "TZyGraphicImageControl")
      .Int("Value", &TZyDigit::Value, &TZyDigit::SetValue, 0)
      .Int("ValueBinary", &TZyDigit::ValueBinary, &TZyDigit::SetValueBinary, TZyDigit::kPatterns[0])
      // A form sets Value before ValueBinary, and Value brings its own
      // pattern; so ValueBinary is written exactly when it differs from that
      // pattern (also when it equals the zero's), and a form that gives only
      // Value shows that digit.
      .NoDefault()
      .Stored([](const TZyDigit& d) {
        return d.ValueBinary() != TZyDigit::kPatterns[static_cast<std::size_t>(d.Value())];
      })
      .Object("Palette", &TZyDigit::Palette, &TZyDigit::SetPalette)
      .Bool("ActiveOnly", &TZyDigit::ActiveOnly, &TZyDigit::SetActiveOnly, false)
      .Event("OnChange", &TZyDigit::OnChange)
      .Republish({"Align",          "Anchors",          "DragCursor",  "DragKind",
                  "DragMode",       {"Color", clBlack}, "Constraints", {"ParentColor", false},
                  "ParentShowHint", "PopupMenu",        "ShowHint",    "Visible",
                  "OnClick",        "OnDragDrop",       "OnDragOver",  "OnEndDock",
                  "OnEndDrag",      "OnMouseDown",      "OnMouseMove", "OnMouseUp",
                  "OnStartDock",    "OnStartDrag"});
  return true;
}();

// The gap between neighbouring segments, in pixels.
constexpr int kGap = 2;

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyDigit::TZyDigit(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetWidth(50);
  SetHeight(60);
  SetColor(clBlack);
  SetParentColor(false);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
}

TZyDigit::~TZyDigit() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyDigit::SetValue(int value) {
  if (value == value_ || value < 0 || value > 9) return;
  value_ = value;
  valueBinary_ = kPatterns[static_cast<std::size_t>(value)];
  Repaint();
  Change();
}

void TZyDigit::SetValueBinary(std::uint8_t value) {
  ZySetProperty(*this, valueBinary_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TZyDigit::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyDigit::SetActiveOnly(bool value) {
  ZySetProperty(*this, activeOnly_, value);
}

void TZyDigit::PaletteModified(TObject*) {
  Repaint();
}

void TZyDigit::Change() {
  // A copy is called, so that a handler may free the digit.
  if (TNotifyEvent handler = OnChange) handler(this);
}

// --- Geometry ----------------------------------------------------------------------------

std::array<TPoint, 6> TZyDigit::SegmentPolygon(int bit) const {
  // The rightmost sixth holds the decimal point; T is half a segment's
  // thickness.
  const int w = ClientWidth() - ClientWidth() / 6;
  const int h = ClientHeight();
  const int t = std::min(w / 12, h / 12);
  const int g = kGap;
  const int m = h / 2;
  if (bit <= 2) {
    const int y0 = bit == 0 ? 0 : bit == 1 ? m - t : h - 2 * t;
    return {TPoint{g + t, y0 + t},
            TPoint{2 * t + g, y0},
            TPoint{w - 2 * t - g, y0},
            TPoint{w - t - g, y0 + t},
            TPoint{w - 2 * t - g, y0 + 2 * t},
            TPoint{2 * t + g, y0 + 2 * t}};
  }
  if (bit <= 6) {
    const bool right = bit == 4 || bit == 6;
    const bool lower = bit >= 5;
    const int x0 = right ? w - 2 * t : 0;
    const int y0 = lower ? m - t : 0;
    return {TPoint{x0, y0 + 2 * t + g},         TPoint{x0 + t, y0 + t + g},
            TPoint{x0 + 2 * t, y0 + 2 * t + g}, TPoint{x0 + 2 * t, m - t + y0 - g},
            TPoint{x0 + t, m + y0 - g},         TPoint{x0, m - t + y0 - g}};
  }
  // The point: the box from (W, H - 2T) to (W + 2T, H), as its four corners.
  return {TPoint{w, h - 2 * t}, TPoint{w + 2 * t, h - 2 * t},
          TPoint{w + 2 * t, h}, TPoint{w, h},
          TPoint{w, h},         TPoint{w, h}};
}

// --- Paint -------------------------------------------------------------------------------

void TZyDigit::Paint() {
  ClearBitmapCanvas();
  TCanvas* canvas = BitmapCanvas();
  // The default pen (black, one pixel) outlines every segment and the point.
  canvas->Pen()->SetColor(clBlack);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  canvas->Brush()->SetStyle(bsSolid);
  const TColor unlit = activeOnly_ ? Color() : palette_->Low();
  const TColor lit = palette_->High();
  for (int bit = 0; bit < 8; ++bit) {
    canvas->Brush()->SetColor(valueBinary_ & (1 << bit) ? lit : unlit);
    const std::array<TPoint, 6> p = SegmentPolygon(bit);
    if (bit < 7)
      canvas->Polygon(p);
    else
      canvas->Rectangle(p[0].X, p[0].Y, p[2].X, p[2].Y);
  }
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
