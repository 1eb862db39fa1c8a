#include "zuvovez/displays/ZyNum.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZyNumStyleInfo() {
  static const TEnumInfo info("TZyNumStyle", {"ns13x24", "ns11x20", "ns7x13", "ns12x17", "ns5x7"});
  return info;
}

const TEnumInfo& ZyNumAlignmentInfo() {
  static const TEnumInfo info("TZyNumAlignment", {"naLeftJustify", "naCenter", "naRightJustify"});
  return info;
}

namespace {

// The digit strip of each style, in the order of TZyNumStyle.
const char* const kStripNames[] = {"NUM13x24", "NUM11x20", "NUM7x13", "NUM12x17", "NUM5x7"};

const bool kRegistered = [] {
  Publish<TCustomZyNum>("TCustomZyNum", "TZyGraphicImageControl");
  Publish<TZyNum>("TZyNum", "TCustomZyNum")
      .Int("Digits", &TZyNum::Digits, &TZyNum::SetDigits, 4)
      .Int("Value", &TZyNum::Value, &TZyNum::SetValue, 0)
      .Int("Spacing", &TZyNum::Spacing, &TZyNum::SetSpacing, 2)
      .Enum("Style", &TZyNum::Style, &TZyNum::SetStyle, ns13x24, ZyNumStyleInfo())
      .Bool("LeadingZero", &TZyNum::LeadingZero, &TZyNum::SetLeadingZero, false)
      .Object("Palette", &TZyNum::Palette, &TZyNum::SetPalette)
      .Enum("Alignment", &TZyNum::Alignment, &TZyNum::SetAlignment, naCenter, ZyNumAlignmentInfo())
      .Bool("AutoSize", &TZyNum::AutoSize, &TZyNum::SetAutoSize, false)
      .Int("Min", &TZyNum::Min, &TZyNum::SetMin, 0)
      .Int("Max", &TZyNum::Max, &TZyNum::SetMax, 9999)
      .Bool("ZeroBlank", &TZyNum::ZeroBlank, &TZyNum::SetZeroBlank, false)
      // OnChange is stored among the inherited events, after Visible.
      .Unpublished()
      .Event("OnChange", &TZyNum::OnChange)
      .Republish({"Align",       "Anchors",     "Constraints", "Color",       "DragCursor",
                  "DragKind",    "DragMode",    "Hint",        "ParentColor", "ParentShowHint",
                  "PopupMenu",   "ShowHint",    "Visible",     "OnChange",    "OnClick",
                  "OnDblClick",  "OnDragDrop",  "OnDragOver",  "OnEndDock",   "OnEndDrag",
                  "OnMouseDown", "OnMouseMove", "OnMouseUp",   "OnStartDock", "OnStartDrag"});
  return true;
}();

// Widths and positions are summed in 64 bits (Spacing may be any integer)
// and cut back into the range a control size can take.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TCustomZyNum::TCustomZyNum(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetWidth(100);
  SetHeight(26);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  digitStrip_ = std::make_unique<TBitmap>();
  LoadBitmaps();
}

TCustomZyNum::~TCustomZyNum() = default;

// --- Setters -----------------------------------------------------------------------------

void TCustomZyNum::SetDigits(int value) {
  if (value < 1 || value > 15) return;
  ZySetProperty(*this, digits_, value);
}

void TCustomZyNum::SetValue(int value) {
  // A stored form sets Value before Min and Max; Loaded clamps it again into
  // the bounds that were stored.
  stored_.RecordPosition(*this, value);
  AdjustRange(value, min_, max_);
  ZySetProperty(*this, value_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TCustomZyNum::SetSpacing(int value) {
  ZySetProperty(*this, spacing_, value);
}

void TCustomZyNum::SetStyle(TZyNumStyle value) {
  // A value outside the enumeration names no strip.
  if (value < ns13x24 || value > ns5x7 || value == style_) return;
  style_ = value;
  LoadBitmaps();
  Repaint();
}

void TCustomZyNum::SetLeadingZero(bool value) {
  ZySetProperty(*this, leadingZero_, value);
}

void TCustomZyNum::SetPalette(const TZyPalette* value) {
  if (value && value != palette_.get()) palette_->Assign(value);
}

void TCustomZyNum::SetAlignment(TZyNumAlignment value) {
  if (value < naLeftJustify || value > naRightJustify) return;
  ZySetProperty(*this, alignment_, value);
}

void TCustomZyNum::SetAutoSize(bool value) {
  if (value == AutoSize()) return;
  TZyGraphicImageControl::SetAutoSize(value);
  Repaint();
}

void TCustomZyNum::SetMin(int value) {
  stored_.RecordMin(*this, value);
  if (value >= max_ || value == min_) return;
  min_ = value;
  sign_ = min_ < 0;
  Repaint();
}

void TCustomZyNum::SetMax(int value) {
  stored_.RecordMax(*this, value);
  if (value <= min_) return;
  ZySetProperty(*this, max_, value);
}

void TCustomZyNum::SetZeroBlank(bool value) {
  ZySetProperty(*this, zeroBlank_, value);
}

void TCustomZyNum::Change() {
  // A copy is called, so that a handler may delete the number (and with it
  // OnChange) while it runs.
  if (TNotifyEvent handler = OnChange) handler(this);
}

void TCustomZyNum::Loaded() {
  TZyGraphicImageControl::Loaded();
  // The stored bounds were valid together even when one of them was refused
  // against the other's default (Min 20000 before Max 30000).
  // The stored Value comes back clamped into the stored range; restoring it
  // is no change, so OnChange stays silent.
  stored_.Apply(min_, max_, value_, {TZyStoredRange::Together, TZyStoredRange::Clamped});
  sign_ = min_ < 0;
  Repaint();
}

// --- Bitmaps -----------------------------------------------------------------------------

void TCustomZyNum::LoadBitmaps() {
  digitStrip_->LoadFromResourceName(kStripNames[style_]);
  glyphWidth_ = digitStrip_->Width() / kZyNumGlyphCount;
  glyphHeight_ = digitStrip_->Height();
  PaletteToBMP(digitStrip_.get(), clGreen, clLime, palette_.get());
  ++stripGeneration_;
}

void TCustomZyNum::PaletteModified(TObject*) {
  LoadBitmaps();
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

void TCustomZyNum::ChangeSize(int width, int height) {
  // A stored form sets AutoSize before Align, and a paint in between would
  // fit a display that is about to be aligned; the paint at the end of
  // loading fits it once Align is known.
  if (IsLoading()) return;
  if (Align() != alNone || (width == Width() && height == Height())) return;
  SetWidth(width);
  SetHeight(height);
}

// --- Paint -------------------------------------------------------------------------------

void TCustomZyNum::DrawNum(int digit, int x, int y) {
  // A glyph index outside the strip has nothing to show.
  if (digit < 0 || digit >= kZyNumGlyphCount) return;
  const int left = digit * glyphWidth_;
  BitmapCanvas()->BrushCopy(TRect(x, y, x + glyphWidth_, y + glyphHeight_), digitStrip_.get(),
                            TRect(left, 0, left + glyphWidth_, glyphHeight_), clBlack);
}

void TCustomZyNum::Paint() {
  // Without AutoSize the picture follows from these values alone; an
  // unchanged number is copied to the screen as it stands.
  const TZyFaceKey key{StripGeneration(), value_,         digits_,    spacing_, leadingZero_,
                       zeroBlank_,        sign_,          alignment_, Color(),  ColorToRGB(Color()),
                       ClientWidth(),     ClientHeight(), Width(),    Height()};
  if (!AutoSize() && HoldsPicture(key)) {
    TZyGraphicImageControl::Paint();
    return;
  }
  ClearBitmapCanvas();
  // The magnitude in 64 bits, so that the most negative integer has one.
  std::string text = IntToStr(std::llabs(static_cast<long long>(value_)));
  if (value_ == 0 && zeroBlank_) text.clear();
  if (static_cast<int>(text.size()) < digits_)
    text.insert(0, digits_ - text.size(), leadingZero_ ? '0' : ' ');

  const int n = digits_ + (sign_ ? 1 : 0);
  const std::int64_t step = std::int64_t{glyphWidth_} + spacing_;
  const std::int64_t w = std::int64_t{n} * glyphWidth_ + std::int64_t{n - 1} * spacing_;
  // A negative total (a large negative Spacing) sizes the control to nothing.
  if (AutoSize()) ChangeSize(ClampToInt(std::max<std::int64_t>(w, 0)), glyphHeight_);

  std::int64_t x = 0;
  if (alignment_ == naRightJustify)
    x = ClientWidth() - w;
  else if (alignment_ == naCenter)
    x = (ClientWidth() - w) / 2;
  const int y = (Height() - glyphHeight_) / 2;

  // Positions wholly outside the bitmap are skipped; they would draw nothing.
  const std::int64_t right = ClientWidth();
  auto draw = [&](int glyph) {
    if (x + glyphWidth_ > 0 && x < right) DrawNum(glyph, static_cast<int>(x), y);
    x += step;
  };
  if (sign_) draw(value_ < 0 ? kZyNumMinusGlyph : kZyNumSignGlyph);
  for (char c : text) draw(c == ' ' ? kZyNumBlankGlyph : c - '0');
  if (!AutoSize()) PictureDrawn(key);
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
