// Shared helpers of the test executables. Header-only, so that test
// programs of modules without the graphics code still link.
#pragma once

#include <map>
#include <string>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez::testing {

// The pixels of region r of a canvas as text, one line per row, each pixel
// one character: legend maps colours to characters, other colours print as
// '?' and pixels outside the canvas as ' '. Meant for failure messages and
// for comparing against a drawn picture:
//   EXPECT_EQ(Dump(c, Rect(0, 0, 4, 3), {{clBlack, '#'}, {clWhite, '.'}}),
//             "####\n#..#\n####\n");
inline std::string Dump(const TCanvas& canvas, const TRect& r, const std::map<TColor, char>& legend) {
  std::string out;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      TColor c = canvas.Pixel(x, y);
      auto it = legend.find(c);
      out += c == -1 ? ' ' : (it == legend.end() ? '?' : it->second);
    }
    out += '\n';
  }
  return out;
}

// Counts the pixels of colour c inside r.
inline int CountColor(const TCanvas& canvas, const TRect& r, TColor c) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) n += canvas.Pixel(x, y) == c;
  }
  return n;
}

}  // namespace zuvovez::testing
