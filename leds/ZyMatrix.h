// TZyMatrix: a one-line text display of 5 x 7 dot-matrix character cells,
// like the panels of shop signs and audio equipment. The text, UTF-8, is
// drawn with a built-in font of 128 characters; it stands still (left,
// right or centred in the row of cells) or runs through the cells from
// right to left, one cell per timer tick.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// How the text's letter case is changed before it is shown.
enum TZyMatrixTextStyle { tsUpperCase, tsLowerCase, tsAsIs, tsProperCase };
const TEnumInfo& ZyMatrixTextStyleInfo();

// The seven row bytes of font character code (0 to 127), top row first; bit
// 4 is the leftmost dot, bit 0 the rightmost. Codes outside the font have
// no lit dot.
std::array<std::uint8_t, 7> ZyMatrixFontRows(int code);

// The font codes of UTF-8 text, one per cell, after the case conversion of
// style: one cell per code point; a Latin letter with diacritics shows its
// base letter (é as e, Ä as A), any other code point from 128 on shows the
// checkerboard (127), and so does each byte of an invalid sequence.
std::string ZyMatrixCells(std::string_view text, TZyMatrixTextStyle style);

class TZyMatrix : public TZyGraphicImageControl {
 public:
  // The most cells a display holds: more than a screen shows, few enough
  // that the scroll buffer (that many blanks before the text) stays small.
  static constexpr int kMaxLeds = 65536;
  // The widest row of cells AutoSize fits the control to.
  static constexpr int kMaxAutoWidth = 32767;

  explicit TZyMatrix(TComponent* owner);
  ~TZyMatrix() override;

  // --- Setters ---
  // Number of character cells; 0 or less shows none, more than kMaxLeds is
  // ignored.
  int Leds() const { return leds_; }
  void SetLeds(int value);
  // Pixels between neighbouring cells. Below -13 cells would no longer
  // advance, so such values are ignored.
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  // A differing text (compared exactly) restarts the scroll.
  const std::string& Text() const { return text_; }
  void SetText(const std::string& value);
  // Where a static text stands in the row of cells.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // The owned palette: Low colours the unlit dots, High the lit ones.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  TZyMatrixTextStyle TextStyle() const { return textStyle_; }
  void SetTextStyle(TZyMatrixTextStyle value);
  // The control takes the size of its row of cells when painted.
  void SetAutoSize(bool value) override;
  // The text runs through the cells; switching it on aligns left and, at
  // run time, starts the timer.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  // Milliseconds per scroll step: the timer's Interval.
  int TimeInterval() const;
  void SetTimeInterval(int value);

  // The font codes the next paint draws from the left: the text cut to the
  // cells, or the scroll buffer of the current step.
  const std::string& DisplayString() const { return display_; }
  // The scroll timer, for inspection.
  TTimer* Timer() const { return timer_; }

  // --- Geometry ---
  // The cell bitmap's size.
  static constexpr int kCellWidth = 14;
  static constexpr int kCellHeight = 20;
  // The row of cells: its width (which may exceed the integer range), the
  // left of cell 0 and the cells' top; always centred in the control.
  struct TRow {
    std::int64_t Width;
    std::int64_t Left;
    int Top;
  };
  TRow RowGeometry() const;

 protected:
  void Paint() override;
  // Loads "MATRIXLED" into the cell bitmap and gives its grey dots the
  // palette's Low colour.
  virtual void LoadBitmaps();
  void TimerEvent(TObject* sender);

 private:
  // Prepares the display string from text: whole when scrolling, else cut
  // to the cells; in the case of TextStyle.
  void SetOutString(const std::string& text);
  void ChangeSize(int width, int height);
  void DrawLed(int x, int y, char code);
  void PaletteModified(TObject* sender);

  int leds_ = 15;
  int spacing_ = 2;
  std::string text_;
  TAlignment alignment_ = taLeftJustify;
  std::unique_ptr<TZyPalette> palette_;
  TZyMatrixTextStyle textStyle_ = tsUpperCase;
  bool autoScroll_ = false;
  std::unique_ptr<TBitmap> cell_;
  std::string display_;
  std::string scroll_;
  bool restart_ = false;
  TTimer* timer_ = nullptr;  // owned through TComponent (the display is its owner)
};

}  // namespace zuvovez
