// TCustomZyNum and TZyNum: an integer shown in a row of seven-segment glyphs,
// like a backlit LCD panel. Every position shows all seven segments, the lit
// ones in the palette's High colour and the others dimmed in its Low colour.
// The glyphs come from built-in image strips of 13 glyphs each: the digits 0
// to 9, a blank position, the unlit sign bar and the lit minus.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// Which glyph strip is drawn: "NUM13x24", "NUM11x20", "NUM7x13", "NUM12x17"
// or "NUM5x7".
enum TZyNumStyle : int { ns13x24, ns11x20, ns7x13, ns12x17, ns5x7 };
const TEnumInfo& ZyNumStyleInfo();

// Horizontal placement of the positions in the control.
enum TZyNumAlignment : int { naLeftJustify, naCenter, naRightJustify };
const TEnumInfo& ZyNumAlignmentInfo();

// Glyph indexes within every strip.
inline constexpr int kZyNumBlankGlyph = 10;
inline constexpr int kZyNumSignGlyph = 11;
inline constexpr int kZyNumMinusGlyph = 12;
inline constexpr int kZyNumGlyphCount = 13;

// The behaviour shared by the number and the digital clock: the palette, the
// glyph strip, the digit drawing and the number's layout. The number's
// properties are protected here; TZyNum makes them public, the clock keeps
// the ones it does not use hidden.
class TCustomZyNum : public TZyGraphicImageControl {
 public:
  explicit TCustomZyNum(TComponent* owner);
  ~TCustomZyNum() override;

  // Stores the flag and repaints; the size follows the positions at the next
  // paint, and only while Align is alNone.
  void SetAutoSize(bool value) override;

  // Size of one glyph of the current strip.
  int GlyphWidth() const { return glyphWidth_; }
  int GlyphHeight() const { return glyphHeight_; }

 protected:
  int Digits() const { return digits_; }
  // 1 to 15; other values are ignored.
  void SetDigits(int value);
  int Value() const { return value_; }
  // Clamped into Min..Max, then a differing value is stored and painted and
  // Change fires OnChange.
  void SetValue(int value);
  // Pixels between adjacent positions; any integer.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TZyNumStyle Style() const { return style_; }
  // Reloads the glyph strip of the new style; values outside the
  // enumeration are ignored.
  void SetStyle(TZyNumStyle value);
  bool LeadingZero() const { return leadingZero_; }
  void SetLeadingZero(bool value);
  // The owned palette: Low colours the unlit segments, High the lit ones.
  // Assigning another palette copies its colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  TZyNumAlignment Alignment() const { return alignment_; }
  // Values outside the enumeration are ignored.
  void SetAlignment(TZyNumAlignment value);
  int Min() const { return min_; }
  // Accepted only below Max; a negative Min adds a sign position. Value is
  // not clamped again.
  void SetMin(int value);
  int Max() const { return max_; }
  // Accepted only above Min. Value is not clamped again.
  void SetMax(int value);
  bool ZeroBlank() const { return zeroBlank_; }
  void SetZeroBlank(bool value);

  // Fired after Value changed (and was painted).
  TNotifyEvent OnChange;

  void Paint() override;
  // Loads the strip of the current Style afresh and recolours it with the
  // palette, so that recolouring never compounds.
  virtual void LoadBitmaps();
  virtual void Change();
  // Applies the Min, Max and Value a stored form carried, whatever order the
  // setters saw them in.
  void Loaded() override;

  // Sets Width, then Height, when Align is alNone and the size differs;
  // nothing while loading, since Align may still be on its way.
  void ChangeSize(int width, int height);
  // Copies glyph `digit` (0 to 12) to (x, y) of the off-screen bitmap, its
  // black pixels taking the bitmap canvas's brush (the control's Color).
  void DrawNum(int digit, int x, int y);
  // The glyph strip, for descendants that measure it.
  // A descendant that reaches the strip may change it, so the picture the
  // number holds is drawn afresh after that.
  TBitmap* DigitStrip() const {
    ++stripGeneration_;
    return digitStrip_.get();
  }
  // Counts the loads of the strip (and hand-outs to descendants), so that a
  // picture drawn with an older strip is never taken for a current one.
  std::int64_t StripGeneration() const { return stripGeneration_; }

 private:
  void PaletteModified(TObject* sender);

  int digits_ = 4;
  int value_ = 0;
  int spacing_ = 2;
  TZyNumStyle style_ = ns13x24;
  bool leadingZero_ = false;
  std::unique_ptr<TZyPalette> palette_;
  TZyNumAlignment alignment_ = naCenter;
  int min_ = 0;
  int max_ = 9999;
  bool zeroBlank_ = false;
  // True when the last accepted Min was negative.
  bool sign_ = false;
  std::unique_ptr<TBitmap> digitStrip_;
  int glyphWidth_ = 0;
  int glyphHeight_ = 0;
  mutable std::int64_t stripGeneration_ = 0;
  // What a stored form set while loading, applied together in Loaded.
  TZyStoredRange stored_;
};

// The published LCD number.
class TZyNum : public TCustomZyNum {
 public:
  using TCustomZyNum::TCustomZyNum;

  using TCustomZyNum::Alignment;
  using TCustomZyNum::Digits;
  using TCustomZyNum::LeadingZero;
  using TCustomZyNum::Max;
  using TCustomZyNum::Min;
  using TCustomZyNum::OnChange;
  using TCustomZyNum::Palette;
  using TCustomZyNum::SetAlignment;
  using TCustomZyNum::SetDigits;
  using TCustomZyNum::SetLeadingZero;
  using TCustomZyNum::SetMax;
  using TCustomZyNum::SetMin;
  using TCustomZyNum::SetPalette;
  using TCustomZyNum::SetSpacing;
  using TCustomZyNum::SetStyle;
  using TCustomZyNum::SetValue;
  using TCustomZyNum::SetZeroBlank;
  using TCustomZyNum::Spacing;
  using TCustomZyNum::Style;
  using TCustomZyNum::Value;
  using TCustomZyNum::ZeroBlank;
};

}  // namespace zuvovez
