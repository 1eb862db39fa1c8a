// Reading the seven-segment displays back from the form's pixels: which
// glyph of a strip stands at a place, compared pixel by pixel against the
// strip as the built-in resource holds it, with its key colours replaced the
// way the display should show them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez::testing {

class TGlyphReader {
 public:
  // back is the control's Color (the strip's black), low and high the
  // palette.
  TGlyphReader(const std::string& strip, TColor low = clGreen, TColor high = clLime, TColor back = clBlack)
      : strip_(std::make_unique<TBitmap>()), low_(low), high_(high), back_(back) {
    strip_->LoadFromResourceName(strip);
    width_ = strip_->Width() / 13;
    height_ = strip_->Height();
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The glyph (0 to 12) whose pixels fill the rectangle at (x, y) of the
  // image, or -1 when none matches.
  int At(const TBitmap* image, int x, int y) const {
    for (int g = 0; g < 13; ++g)
      if (Matches(image, x, y, g)) return g;
    return -1;
  }
  // The glyphs of a row of count positions, step pixels apart.
  std::vector<int> Row(const TBitmap* image, int x, int y, int step, int count) const {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(At(image, x + i * step, y));
    return out;
  }

 private:
  bool Matches(const TBitmap* image, int x, int y, int g) const {
    for (int j = 0; j < height_; ++j)
      for (int i = 0; i < width_; ++i)
        if (image->GetPixelColor(x + i, y + j) != Expected(strip_->GetPixelColor(g * width_ + i, j)))
          return false;
    return true;
  }
  TColor Expected(TColor key) const {
    if (key == clGreen) return low_;
    if (key == clLime) return high_;
    return back_;
  }

  std::unique_ptr<TBitmap> strip_;
  TColor low_, high_, back_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zuvovez::testing
