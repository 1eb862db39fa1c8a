// The built-in images of the LEDs, the LCD number and clock, and the track
// bar: their sizes, their colours (the palette keys that recolouring
// replaces, the transparent colours) and what each glyph shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {
namespace {

TColor At(const TResourceImage& image, int x, int y) {
  return image.Pixels[y * image.Width + x];
}

std::set<TColor> ColoursIn(const TResourceImage& image, int left, int top, int right, int bottom) {
  std::set<TColor> out;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) out.insert(At(image, x, y));
  }
  return out;
}

std::string ColourName(TColor c) {
  static const std::vector<std::pair<TColor, const char*>> kNames = {
      {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"},
      {clGray, "clGray"},   {clSilver, "clSilver"}, {clRed, "clRed"},
      {clLime, "clLime"},   {clYellow, "clYellow"}, {clWhite, "clWhite"}};
  for (const auto& [colour, name] : kNames) {
    if (colour == c) return name;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
  return buf;
}

std::string Names(const std::set<TColor>& colours) {
  std::string out;
  for (TColor c : colours) out += (out.empty() ? "" : " ") + ColourName(c);
  return out;
}

// ---------------------------------------------------------------------------
// Every image: present under its name in any case, of its size, and made of
// exactly its colours.

struct TImageCase {
  const char* Name;
  int Width;
  int Height;
  std::set<TColor> Colours;
};

const std::set<TColor> kDigitColours = {clBlack, clGreen, clLime};
const std::set<TColor> kSeparatorColours = {clBlack, clLime};
const std::set<TColor> kKnobColours = {clBlack, clWhite, clSilver, clGray};
const std::set<TColor> kShapedKnobColours = {clBlack, clWhite, clSilver, clGray, clYellow};

const std::vector<TImageCase> kImages = {
    {"LI_RND", 18, 9, {clBlack, clMaroon, clRed, clSilver}},
    {"LI_RECT", 20, 5, {clBlack, clMaroon, clRed, clGray, clSilver}},
    {"LI_BIG", 34, 7, {clBlack, clMaroon, clRed, clWhite}},
    {"NUM13x24", 169, 24, kDigitColours},
    {"NUM11x20", 143, 20, kDigitColours},
    {"NUM7x13", 91, 13, kDigitColours},
    {"NUM12x17", 156, 17, kDigitColours},
    {"NUM5x7", 52, 7, kDigitColours},
    {"CLOCKSEP1", 6, 24, kSeparatorColours},
    {"CLOCKSEP2", 6, 20, kSeparatorColours},
    {"CLOCKSEP3", 3, 13, kSeparatorColours},
    {"CLOCKSEP4", 7, 17, kSeparatorColours},
    {"CLOCKSEP5", 3, 7, kSeparatorColours},
    {"Bar1", 5, 10, kKnobColours},
    {"Bar2", 6, 12, kKnobColours},
    {"Bar3", 10, 5, kKnobColours},
    {"Bar4", 12, 6, kKnobColours},
    {"Circle1", 8, 8, kShapedKnobColours},
    {"Square1", 8, 8, kKnobColours},
    {"Diamond1", 8, 8, kShapedKnobColours},
    {"Diamond2", 12, 12, kShapedKnobColours},
    {"Diamond3", 9, 9, kShapedKnobColours},
    {"Diamond4", 11, 11, kShapedKnobColours},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

TEST(ResourceImages, EachHasItsSizeAndExactlyItsColours) {
  for (const TImageCase& c : kImages) {
    SCOPED_TRACE(c.Name);
    const TResourceImage* image = FindResource(c.Name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FindResource(Lower(c.Name)), image);
    EXPECT_EQ(image->Kind, TResourceKind::Bitmap);
    ASSERT_EQ(image->Width, c.Width);
    ASSERT_EQ(image->Height, c.Height);
    EXPECT_EQ(Names(ColoursIn(*image, 0, 0, image->Width, image->Height)), Names(c.Colours));
  }
}

TEST(ResourceImages, LoadIntoBitmapsByName) {
  TBitmap bitmap;
  bitmap.LoadFromResourceName("num12X17");
  const TResourceImage* image = FindResource("NUM12x17");
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(bitmap.Width(), image->Width);
  ASSERT_EQ(bitmap.Height(), image->Height);
  for (int y = 0; y < image->Height; ++y) {
    for (int x = 0; x < image->Width; ++x)
      ASSERT_EQ(bitmap.GetPixelColor(x, y), At(*image, x, y)) << x << "," << y;
  }
}

// ---------------------------------------------------------------------------
// LED strips: an unlit glyph (body clMaroon) left of a lit one (body clRed),
// on black, which is transparent.

// The lit glyph must be the unlit one with its body (and, for LI_RECT, its
// highlight) recoloured, so that the LED keeps its shape when it lights.
TEST(ResourceImages, LitLedGlyphIsTheUnlitOneRecoloured) {
  struct TCase {
    const char* Name;
    TColor UnlitHighlight, LitHighlight;
  };
  for (const TCase& c : {TCase{"LI_RND", clSilver, clSilver}, TCase{"LI_RECT", clGray, clSilver},
                         TCase{"LI_BIG", clWhite, clWhite}}) {
    SCOPED_TRACE(c.Name);
    const TResourceImage* image = FindResource(c.Name);
    ASSERT_NE(image, nullptr);
    const int gw = image->Width / 2;
    int body = 0;
    for (int y = 0; y < image->Height; ++y) {
      for (int x = 0; x < gw; ++x) {
        const TColor unlit = At(*image, x, y), lit = At(*image, gw + x, y);
        TColor expected = unlit;
        if (unlit == clMaroon) expected = clRed, ++body;
        if (unlit == c.UnlitHighlight) expected = c.LitHighlight;
        EXPECT_NE(unlit, clRed) << x << "," << y;
        EXPECT_EQ(lit, expected) << x << "," << y;
      }
    }
    EXPECT_GT(body, 0);
  }
}

// The part of a glyph that is not black, as a box.
struct TBox {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

TBox NonBlack(const TResourceImage& image, int left, int width) {
  TBox b;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (At(image, x, y) == clBlack) continue;
      b.Left = std::min(b.Left, x - left), b.Right = std::max(b.Right, x - left + 1);
      b.Top = std::min(b.Top, y), b.Bottom = std::max(b.Bottom, y + 1);
    }
  }
  return b;
}

TEST(ResourceImages, RoundLedIsASmallDotWithItsGlintAtTheUpperLeft) {
  const TResourceImage* image = FindResource("LI_RND");
  ASSERT_NE(image, nullptr);
  const TBox dot = NonBlack(*image, 0, 9);
  EXPECT_GE(dot.Width(), 4);
  EXPECT_LE(dot.Width(), 6);
  EXPECT_EQ(dot.Width(), dot.Height());
  // The dot stands clear of the glyph's edges so that it sits centred.
  EXPECT_EQ(dot.Left, 9 - dot.Right);
  EXPECT_EQ(dot.Top, 9 - dot.Bottom);
  // Round: the corners of its box are black.
  EXPECT_EQ(At(*image, dot.Left, dot.Top), clBlack);
  EXPECT_EQ(At(*image, dot.Right - 1, dot.Bottom - 1), clBlack);
  // The glint lies in the upper left quarter (its pixels may touch the
  // middle row and column) and is centred up and left of the dot's centre.
  int glint = 0, sumX = 0, sumY = 0;
  const int twiceCentreX = dot.Left + dot.Right - 1, twiceCentreY = dot.Top + dot.Bottom - 1;
  for (int y = dot.Top; y < dot.Bottom; ++y) {
    for (int x = dot.Left; x < dot.Right; ++x) {
      if (At(*image, x, y) != clSilver) continue;
      ++glint, sumX += x, sumY += y;
      EXPECT_LE(2 * x, twiceCentreX) << x << "," << y;
      EXPECT_LE(2 * y, twiceCentreY) << x << "," << y;
    }
  }
  ASSERT_GE(glint, 1);
  EXPECT_LE(glint, 4);
  EXPECT_LT(2 * sumX, twiceCentreX * glint);
  EXPECT_LT(2 * sumY, twiceCentreY * glint);
}

TEST(ResourceImages, RectangularLedIsAnEightByThreeBarLitFromTheTop) {
  const TResourceImage* image = FindResource("LI_RECT");
  ASSERT_NE(image, nullptr);
  for (auto [left, body, highlight] : {std::tuple{0, clMaroon, clGray}, std::tuple{10, clRed, clSilver}}) {
    SCOPED_TRACE(left);
    const TBox bar = NonBlack(*image, left, 10);
    ASSERT_EQ(bar.Width(), 8);
    ASSERT_EQ(bar.Height(), 3);
    const int x0 = left + bar.Left, y0 = bar.Top;
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(At(*image, x0 + x, y0), highlight) << "top row " << x;
      EXPECT_EQ(At(*image, x0 + x, y0 + 2), body) << "bottom row " << x;
    }
    EXPECT_EQ(At(*image, x0, y0 + 1), highlight);
    EXPECT_EQ(At(*image, x0 + 7, y0 + 1), body);
  }
}

TEST(ResourceImages, LargeLedIsABarInABlackOutlineInAWhiteMargin) {
  const TResourceImage* image = FindResource("LI_BIG");
  ASSERT_NE(image, nullptr);
  for (auto [left, body] : {std::pair{0, clMaroon}, std::pair{17, clRed}}) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 17; ++x) {
        const int ring = std::min(std::min(x, 16 - x), std::min(y, 6 - y));
        const TColor expected = ring == 0 ? clWhite : ring == 1 ? clBlack : body;
        EXPECT_EQ(At(*image, left + x, y), expected) << left + x << "," << y;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Digit strips: 13 glyphs, the digits 0 to 9, a blank position, the unlit sign
// bar and the lit minus. Each style's segments are probed at one pixel inside
// each stroke (and its neighbour along the stroke, which tells dotted from
// solid). The points follow the stroke layout of each size:
//   13 x 24: 2-pixel strokes, side strokes in columns 1-2 and 10-11, top,
//            middle and bottom strokes in rows 1-2, 11-12 and 21-22;
//   11 x 20: the same in columns 1-2 and 8-9, rows 1-2, 9-10 and 17-18;
//    7 x 13: 1-pixel lines in columns 0 and 6 and rows 0, 6 and 12, a lit line
//            doubled by a clGreen line on its inner side;
//   12 x 17: 3-pixel strokes in columns 1-3 and 8-10, rows 0-2, 7-9, 14-16;
//    4 x 7:  1-pixel lines in columns 0 and 3 and rows 0, 3 and 6 sharing
//            their corners (the probes avoid the corners).

enum TSeg {
  sa,
  sb,
  sc,
  sd,
  se,
  sf,
  sg
};  // top, upper right, lower right, bottom, lower left, upper left, middle

struct TPoint {
  int X, Y;
};

struct TDigitStyle {
  const char* Name;
  int GlyphWidth;
  bool Dotted;
  TPoint Probe[7];
  // 7 x 13 only: a pixel of the inner line of each segment (two for the
  // middle one, which has an inner side on both sides).
  std::vector<std::pair<TSeg, TPoint>> Inner;
};

const std::vector<TDigitStyle> kDigitStyles = {
    {"NUM13x24", 13, true, {{6, 1}, {11, 6}, {11, 16}, {5, 22}, {1, 16}, {1, 6}, {6, 11}}, {}},
    {"NUM11x20", 11, true, {{4, 1}, {9, 4}, {9, 14}, {5, 18}, {1, 14}, {1, 4}, {4, 9}}, {}},
    {"NUM7x13",
     7,
     true,
     {{3, 0}, {6, 3}, {6, 9}, {3, 12}, {0, 9}, {0, 3}, {3, 6}},
     {{sa, {3, 1}},
      {sb, {5, 3}},
      {sc, {5, 9}},
      {sd, {3, 11}},
      {se, {1, 9}},
      {sf, {1, 3}},
      {sg, {3, 5}},
      {sg, {3, 7}}}},
    {"NUM12x17", 12, false, {{5, 1}, {9, 4}, {9, 12}, {5, 15}, {2, 12}, {2, 4}, {5, 8}}, {}},
    {"NUM5x7", 4, false, {{1, 0}, {3, 1}, {3, 4}, {1, 6}, {0, 4}, {0, 1}, {1, 3}}, {}},
};

// The segments each glyph lights; glyphs 10 to 12 hold no digit.
const char* const kLitSegments[13] = {"abcdef", "bc",      "abdeg",  "abcdg", "bcfg", "acdfg", "acdefg",
                                      "abc",    "abcdefg", "abcdfg", "",      "",     "g"};

bool Lit(int glyph, TSeg s) {
  return std::string(kLitSegments[glyph]).find(char('a' + s)) != std::string::npos;
}

// Glyphs 11 and 12 show only the middle bar: the other segments are absent.
bool Present(int glyph, TSeg s) {
  return glyph < 11 || s == sg;
}

TEST(ResourceImages, DigitGlyphsLightTheirSegments) {
  for (const TDigitStyle& style : kDigitStyles) {
    SCOPED_TRACE(style.Name);
    const TResourceImage* image = FindResource(style.Name);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width, 13 * style.GlyphWidth);
    for (int glyph = 0; glyph < 13; ++glyph) {
      SCOPED_TRACE("glyph " + std::to_string(glyph));
      const int left = glyph * style.GlyphWidth;
      for (int s = sa; s <= sg; ++s) {
        const TSeg seg = static_cast<TSeg>(s);
        const TPoint p = style.Probe[s];
        const bool horizontal = seg == sa || seg == sd || seg == sg;
        const TPoint next = horizontal ? TPoint{p.X + 1, p.Y} : TPoint{p.X, p.Y + 1};
        const TColor at = At(*image, left + p.X, p.Y), beside = At(*image, left + next.X, next.Y);
        SCOPED_TRACE(std::string("segment ") + char('a' + s));
        if (!Present(glyph, seg)) {
          EXPECT_EQ(ColourName(at), "clBlack");
          EXPECT_EQ(ColourName(beside), "clBlack");
        } else if (Lit(glyph, seg)) {
          EXPECT_EQ(ColourName(at), "clLime");
          EXPECT_EQ(ColourName(beside), "clLime");
        } else {
          EXPECT_EQ(ColourName(at), "clGreen");
          EXPECT_EQ(ColourName(beside), style.Dotted ? "clBlack" : "clGreen");
        }
      }
      for (const auto& [seg, p] : style.Inner) {
        SCOPED_TRACE(std::string("inner line of segment ") + char('a' + seg));
        EXPECT_EQ(ColourName(At(*image, left + p.X, p.Y)),
                  Present(glyph, seg) && Lit(glyph, seg) ? "clGreen" : "clBlack");
      }
    }
  }
}

// Blank and sign positions light nothing anywhere, and the dim sign bar lies
// wholly under the lit minus, so that a sign changing shows no stray pixels.
TEST(ResourceImages, BlankAndSignGlyphsLightNothingButTheMinus) {
  for (const TDigitStyle& style : kDigitStyles) {
    SCOPED_TRACE(style.Name);
    const TResourceImage* image = FindResource(style.Name);
    ASSERT_NE(image, nullptr);
    const int gw = style.GlyphWidth;
    EXPECT_EQ(ColoursIn(*image, 10 * gw, 0, 12 * gw, image->Height).count(clLime), 0u);
    int bar = 0;
    for (int y = 0; y < image->Height; ++y) {
      for (int x = 0; x < gw; ++x) {
        if (At(*image, 11 * gw + x, y) == clBlack) continue;
        ++bar;
        EXPECT_EQ(ColourName(At(*image, 12 * gw + x, y)), "clLime") << x << "," << y;
      }
    }
    EXPECT_GT(bar, 0);
  }
}

// ---------------------------------------------------------------------------
// Clock separators: two lit dots, one above the other, at fixed places; the
// bottom-left pixel, which is the transparent colour of the bitmap, is black.

TEST(ResourceImages, ClockSeparatorsHoldTwoDotsAtTheirPlaces) {
  struct TCase {
    const char* Name;
    const char* Strip;  // the digits the separator stands between
    std::vector<TPoint> Lit;
  };
  auto square = [](int x, int y) {
    return std::vector<TPoint>{{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  };
  auto diamond = [](int cx, int top) {
    return std::vector<TPoint>{{cx, top},         {cx - 1, top + 1}, {cx, top + 1},     {cx + 1, top + 1},
                               {cx - 1, top + 2}, {cx, top + 2},     {cx + 1, top + 2}, {cx, top + 3}};
  };
  auto join = [](std::vector<TPoint> a, const std::vector<TPoint>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<TCase> cases = {
      {"CLOCKSEP1", "NUM13x24", join(square(2, 7), square(2, 16))},
      {"CLOCKSEP2", "NUM11x20", join(square(2, 5), square(2, 13))},
      {"CLOCKSEP3", "NUM7x13", {{1, 4}, {1, 8}}},
      {"CLOCKSEP4", "NUM12x17", join(diamond(3, 3), diamond(3, 10))},
      {"CLOCKSEP5", "NUM5x7", {{1, 2}, {1, 4}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResourceImage* image = FindResource(c.Name);
    const TResourceImage* strip = FindResource(c.Strip);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(image->Height, strip->Height);
    std::set<std::pair<int, int>> lit;
    for (TPoint p : c.Lit) lit.insert({p.X, p.Y});
    for (int y = 0; y < image->Height; ++y) {
      for (int x = 0; x < image->Width; ++x) {
        EXPECT_EQ(ColourName(At(*image, x, y)), lit.count({x, y}) ? "clLime" : "clBlack") << x << "," << y;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Track-bar thumbs: raised knobs, black outline, white upper-left and gray
// lower-right edges, silver face. The circle and the diamonds are yellow
// (transparent) around their shape, and only there.

TEST(ResourceImages, ThumbsAreRaisedKnobsWithTransparentSurroundings) {
  struct TCase {
    const char* Name;
    bool Shaped;
  };
  for (const TCase& c :
       {TCase{"Bar1", false}, TCase{"Bar2", false}, TCase{"Bar3", false}, TCase{"Bar4", false},
        TCase{"Circle1", true}, TCase{"Square1", false}, TCase{"Diamond1", true}, TCase{"Diamond2", true},
        TCase{"Diamond3", true}, TCase{"Diamond4", true}}) {
    SCOPED_TRACE(c.Name);
    const TResourceImage* image = FindResource(c.Name);
    ASSERT_NE(image, nullptr);
    const int w = image->Width, h = image->Height;
    const TColor corner = c.Shaped ? clYellow : clBlack;
    for (TPoint p : {TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{0, h - 1}, TPoint{w - 1, h - 1}}) {
      EXPECT_EQ(ColourName(At(*image, p.X, p.Y)), ColourName(corner)) << p.X << "," << p.Y;
    }
    // Across the middle row: outline, highlight, face, shadow, outline.
    const int my = h / 2;
    EXPECT_EQ(ColourName(At(*image, 0, my)), "clBlack");
    EXPECT_EQ(ColourName(At(*image, 1, my)), "clWhite");
    EXPECT_EQ(ColourName(At(*image, w / 2, my)), "clSilver");
    EXPECT_EQ(ColourName(At(*image, w - 2, my)), "clGray");
    EXPECT_EQ(ColourName(At(*image, w - 1, my)), "clBlack");
    // Down the middle column of the bars and the square: the same from top to bottom.
    if (!c.Shaped) {
      const int mx = w / 2;
      EXPECT_EQ(ColourName(At(*image, mx, 0)), "clBlack");
      EXPECT_EQ(ColourName(At(*image, mx, 1)), "clWhite");
      EXPECT_EQ(ColourName(At(*image, mx, h - 2)), "clGray");
      EXPECT_EQ(ColourName(At(*image, mx, h - 1)), "clBlack");
    }
    // The shape has no holes: in every row the pixels that are drawn form one
    // run, and it begins and ends with the outline.
    for (int y = 0; y < h; ++y) {
      int first = -1, last = -1, drawn = 0;
      for (int x = 0; x < w; ++x) {
        if (At(*image, x, y) == clYellow) continue;
        if (first < 0) first = x;
        last = x;
        ++drawn;
      }
      ASSERT_GT(drawn, 0) << "row " << y;
      EXPECT_EQ(drawn, last - first + 1) << "row " << y;
      EXPECT_EQ(At(*image, first, y), clBlack) << "row " << y;
      EXPECT_EQ(At(*image, last, y), clBlack) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace zuvovez
