/*
 * Paints a strip of numbers in equal cells, with optional marks over them. The setters only store
 * settings; Paint works out the layout afresh from those fields and the current size, so nothing
 * cached can go stale. CellCount decides whether anything fits, and both CellRect and Paint stop
 * when it gives 0. For each cell Paint steps the value up from Min, picks a colour and draws the
 * text of FormatNum in the rectangle from CellRect.
 */
#include "zuvovez/instruments/ZyScale.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The lambda runs once, when this file's statics are initialised. The values listed with the
// properties match the member initialisers in the header, and those of Color and ParentColor match
// the constructor; change them together.
const bool kRegistered = [] {
  using S = TZyScale;
  Publish<S>("TZyScale", "TZyGraphicControl")
      .Int("Min", &S::Min, &S::SetMin, 0)
      .Int("Max", &S::Max, &S::SetMax, 100)
      .Int("Ticks", &S::Ticks, &S::SetTicks, 5)
      .Enum("Orientation", &S::Orientation, &S::SetOrientation, voHorizontal, ZyOrientationInfo())
      .Bool("ScaleVisible", &S::ScaleVisible, &S::SetScaleVisible, false)
      .Bool("LeadingZero", &S::LeadingZero, &S::SetLeadingZero, false)
      .Int("Digits", &S::Digits, &S::SetDigits, 3)
      .Enum("Alignment", &S::Alignment, &S::SetAlignment, taCenter, AlignmentInfo())
      .Enum("Layout", &S::Layout, &S::SetLayout, tlCenter, TextLayoutInfo())
      .Color("ScaleColor", &S::ScaleColor, &S::SetScaleColor, clGreen)
      .Int("PeakLevel", &S::PeakLevel, &S::SetPeakLevel, 80)
      .Color("PeakColor", &S::PeakColor, &S::SetPeakColor, clLime)
      .Republish({{"Color", clBlack},
                  {"ParentColor", false},
                  "Align",
                  "Anchors",
                  "Constraints",
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Font",
                  "ParentFont",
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

// More leading zeros than this would only widen a label far past any strip.
constexpr int kMaxDigits = 64;

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyScale::TZyScale(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  // Paint fills the whole rectangle, so nothing behind the control needs drawing first.
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(215);
  SetHeight(11);
  SetColor(clBlack);
  SetParentColor(false);
  Font()->SetName("Arial");
  Font()->SetSize(7);
  // Colours the labels below PeakLevel; ScaleColor is used for the marks alone.
  Font()->SetColor(clGreen);
}

TZyScale::~TZyScale() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyScale::SetMin(int value) {
  ZySetProperty(*this, min_, value);
}

void TZyScale::SetMax(int value) {
  ZySetProperty(*this, max_, value);
}

void TZyScale::SetTicks(int value) {
  ZySetProperty(*this, ticks_, value);
}

void TZyScale::SetOrientation(TZyOrientation value) {
  if (value != voVertical && value != voHorizontal) return;
  // An unchanged value must stop here, or setting the same orientation twice would swap the sides
  // again.
  if (!ZyStore(orientation_, value)) return;
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  // A square control keeps its bounds in the swap, and a loading one skips it, so the repaint is
  // asked for here.
  Repaint();
}

void TZyScale::SetScaleVisible(bool value) {
  ZySetProperty(*this, scaleVisible_, value);
}

void TZyScale::SetLeadingZero(bool value) {
  ZySetProperty(*this, leadingZero_, value);
}

void TZyScale::SetDigits(int value) {
  ZySetProperty(*this, digits_, value);
}

void TZyScale::SetAlignment(TAlignment value) {
  // The check relies on taCenter being the last of the three enum values.
  if (value < taLeftJustify || value > taCenter) return;
  ZySetProperty(*this, alignment_, value);
}

void TZyScale::SetLayout(TTextLayout value) {
  if (value < tlTop || value > tlBottom) return;
  ZySetProperty(*this, layout_, value);
}

void TZyScale::SetScaleColor(TColor value) {
  ZySetProperty(*this, scaleColor_, value);
}

void TZyScale::SetPeakLevel(int value) {
  ZySetProperty(*this, peakLevel_, value);
}

void TZyScale::SetPeakColor(TColor value) {
  ZySetProperty(*this, peakColor_, value);
}

// The sign is taken off before padding and put back after it, so it does not count as a digit: -7
// with Digits 3 gives "-007".
std::string TZyScale::FormatNum(std::int64_t value) const {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (leadingZero_) {
    // Digits of 0 or less pads nothing.
    const int want = std::min(digits_, kMaxDigits);
    // Compared as int, since a negative Digits turned unsigned would look huge. A number already
    // long enough is never cut.
    if (static_cast<int>(digits.size()) < want) digits.insert(0, want - digits.size(), '0');
  }
  return value < 0 ? "-" + digits : digits;
}

// --- Geometry ----------------------------------------------------------------------------

int TZyScale::CellCount() const {
  // Ticks of -1 and below leave no cell; more cells than pixels along the
  // strip would all lie on top of one another, so they show nothing either.
  const std::int64_t n = std::int64_t{ticks_} + 1;
  const std::int64_t length = orientation_ == voHorizontal ? Width() : Height();
  if (n <= 0 || length / n <= 0) return 0;
  // The cast cannot lose anything: n is at most the length in pixels here.
  return static_cast<int>(n);
}

// Cell sizes round down. At the default 215 pixels and 6 cells each is 35 wide, and the 5 left
// over stay blank at the right end, or at the top of a vertical scale.
TRect TZyScale::CellRect(int i) const {
  const int n = CellCount();
  if (n == 0 || i < 0 || i >= n) return TRect();
  if (orientation_ == voHorizontal) {
    const int c = Width() / n;
    return Bounds(i * c, 0, c, Height());
  }
  const int h = Height() / n;
  return Bounds(0, Height() - (i + 1) * h, Width(), h);
}

// --- Paint -------------------------------------------------------------------------------

void TZyScale::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(scaleColor_);
  canvas->Pen()->SetWidth(1);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  // Filled before the cell check, so a scale without cells still shows its background.
  canvas->FillRect(TRect(0, 0, Width(), Height()));
  const int n = CellCount();
  if (n == 0) return;
  // The value step in 64 bits: the span may exceed the int range. Ticks 0
  // has one cell, holding Min, and no step.
  const std::int64_t d = ticks_ > 0 ? (std::int64_t{max_} - min_) / ticks_ : 0;
  canvas->SetFont(Font());
  // DT_NOCLIP lets a label wider than its cell run past it uncut; DT_SINGLELINE is required for
  // the bottom and centre layouts to work.
  unsigned flags = DT_SINGLELINE | DT_NOCLIP;
  flags |= alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
  flags |= layout_ == tlTop ? DT_TOP : layout_ == tlBottom ? DT_BOTTOM : DT_VCENTER;
  for (int i = 0; i < n; ++i) {
    // With the defaults d is 20, giving 0, 20 up to 100, and 80 and 100 get the peak colour. The
    // division drops any remainder, so with Ticks 3 the last label is 99, not Max.
    const std::int64_t v = min_ + std::int64_t{i} * d;
    canvas->Font()->SetColor(v >= peakLevel_ ? peakColor_ : Font()->Color());
    TRect cell = CellRect(i);
    DrawText(canvas, FormatNum(v), cell, flags);
  }
  if (!scaleVisible_) return;
  // The marks go over the labels.
  for (int i = 0; i < n; ++i) {
    const TRect cell = CellRect(i);
    if (orientation_ == voHorizontal) {
      const int x = cell.Left + (cell.Right - cell.Left) / 2;
      // The two strokes keep fixed distances from the top and bottom edges. At the default height
      // of 11 they run from 4 to 8 and from 1 to 5, so they join into one.
      canvas->MoveTo(x, 4);
      canvas->LineTo(x, 8);
      canvas->MoveTo(x, Height() - 10);
      canvas->LineTo(x, Height() - 6);
    } else {
      const int y = cell.Top + (cell.Bottom - cell.Top) / 2;
      canvas->MoveTo(4, y);
      canvas->LineTo(8, y);
      canvas->MoveTo(Width() - 10, y);
      canvas->LineTo(Width() - 6, y);
    }
  }
}

}  // namespace zuvovez
