// TextOut, TextRect, the measuring calls and DrawText on a canvas bound to a
// plain pixel buffer.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/text/FontEngine.h"

namespace zuvovez {
namespace {

// White is untouched paper, black is ink and yellow is the brush's fill, so a pixel's value tells
// which step wrote it.
constexpr TPixel kWhite = ColorToPixel(clWhite);
constexpr TPixel kBlack = ColorToPixel(clBlack);
constexpr TPixel kYellow = ColorToPixel(clYellow);

// A canvas on a W x H surface inside a larger buffer whose margin must
// never be written.
class TextDrawing : public ::testing::Test {
 protected:
  // Each buffer row is 208 pixels, of which the surface uses the first 200. Another 8 rows follow
  // below the surface.
  static constexpr int W = 200, H = 60, kPad = 8, kStride = W + kPad;

  void SetUp() override {
    // The engine is shared by all tests and the last one of this fixture switches system fonts
    // off, so each test switches them on for itself.
    TFontEngine::Instance().SetSystemFontsEnabled(true);
    UseFont(canvas_, "Liberation Sans", -13);
    // The engine may answer with a substitute face when the requested one is absent. The check
    // reads the family actually chosen, and the test is skipped if it differs.
    if (TFontEngine::Instance().Face(*canvas_.Font())->Info().Family != "Liberation Sans")
      GTEST_SKIP() << "Liberation Sans not installed";
    Reset();
  }

  static void UseFont(TCanvas& c, const char* name, int height) {
    c.Font()->SetName(name);
    c.Font()->SetHeight(height);
    c.Font()->SetColor(clBlack);
  }

  // Clears the buffer, margin included, and drops any origin and clip by binding again. The brush
  // returns to solid yellow, so a test wanting a clear brush must set it after each call. The font
  // is left alone: a changed height, quality or style carries on.
  void Reset() {
    buffer_.assign(static_cast<std::size_t>(kStride) * (H + kPad), kWhite);
    canvas_.Bind(TSurface{buffer_.data(), W, H, kStride});
    canvas_.Brush()->SetColor(clYellow);
    canvas_.Brush()->SetStyle(bsSolid);
  }

  // Takes buffer coordinates, so x may reach into the margin up to kStride - 1. Nothing checks the
  // range.
  TPixel At(int x, int y) const { return buffer_[static_cast<std::size_t>(y) * kStride + x]; }
  // The copy leaves the margin out, so its pixels are found at y * W + x and not at y * kStride +
  // x.
  std::vector<TPixel> Pixels() const {
    std::vector<TPixel> out;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) out.push_back(At(x, y));
    return out;
  }
  // The margin also catches a write just left of the surface: x = -1 in row 5 is the last margin
  // pixel of row 4.
  bool MarginUntouched() const {
    for (int y = 0; y < H + kPad; ++y)
      for (int x = 0; x < kStride; ++x)
        if ((x >= W || y >= H) && At(x, y) != kWhite) return false;
    return true;
  }
  // The smallest rectangle holding every pixel of colour c (empty if none).
  TRect Box(TPixel c) const {
    // The inverted start values count as empty, and the loop swaps them for TRect() at the first
    // match so that INT_MAX and INT_MIN never enter a union. Right and Bottom are exclusive: a
    // single pixel at 4,7 gives 4,7,5,8.
    TRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (At(x, y) == c) UnionRect(r, IsRectEmpty(r) ? TRect() : r, TRect(x, y, x + 1, y + 1));
    return IsRectEmpty(r) ? TRect() : r;
  }
  // The surface after drawing with TextOut and a clear brush, for comparing
  // DrawText against.
  std::vector<TPixel> Expected(const std::vector<std::pair<TPoint, std::string>>& runs) {
    // This wipes whatever is on the surface, both before and after drawing. Callers must therefore
    // take it before they draw the text under test, or save that drawing first. It leaves a blank
    // surface with the solid brush selected.
    Reset();
    canvas_.Brush()->SetStyle(bsClear);
    for (const auto& [p, s] : runs) canvas_.TextOut(p.X, p.Y, s);
    std::vector<TPixel> out = Pixels();
    Reset();
    return out;
  }
  int LineHeight() { return canvas_.TextHeight("X"); }
  // The face is looked up afresh at each call, so the metrics follow the font as a test changes
  // it.
  const TFaceMetrics& Metrics() { return TFontEngine::Instance().Face(*canvas_.Font())->Metrics(); }

  std::vector<TPixel> buffer_;
  TCanvas canvas_;
};

TEST_F(TextDrawing, TextOutFillsExactlyTheCellWithASolidBrush) {
  canvas_.TextOut(10, 5, "Hello");
  const int w = canvas_.TextWidth("Hello"), h = canvas_.TextHeight("Hello");
  // The pen ends at the right edge of the text but stays at its top, not on the baseline.
  EXPECT_EQ(canvas_.PenPos(), TPoint(10 + w, 5));
  std::vector<TPixel> ink;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const bool inCell = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
      if (!inCell) {
        ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
      } else {
        // Exact comparison works because the default quality is monochrome. Smoothed edges would
        // give blends of black and yellow.
        ASSERT_TRUE(At(x, y) == kYellow || At(x, y) == kBlack) << x << "," << y;
      }
    }
  }
  const TRect glyphs = Box(kBlack);
  EXPECT_FALSE(IsRectEmpty(glyphs));
  // The fill's bounds equal the cell, so it reaches all four edges even where no letter does.
  EXPECT_EQ(Box(kYellow), TRect(10, 5, 10 + w, 5 + h));

  // A clear brush draws the same letters and nothing else.
  const std::vector<TPixel> solid = Pixels();
  Reset();
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.TextOut(10, 5, "Hello");
  const std::vector<TPixel> clear = Pixels();
  for (std::size_t i = 0; i < clear.size(); ++i) {
    ASSERT_EQ(clear[i] == kBlack, solid[i] == kBlack) << i;
    ASSERT_TRUE(clear[i] == kBlack || clear[i] == kWhite) << i;
  }
}

TEST_F(TextDrawing, TextOutIsClippedToTheCanvasClipAndOrigin) {
  const std::string text = "Clipped text, yes";
  canvas_.TextOut(20, 10, text);
  const std::vector<TPixel> full = Pixels();

  // The same device position through an origin, with a narrow clip.
  Reset();
  const TRect clip(30, 12, 70, 21);
  // With the origin at -15,3 the position 35,7 becomes 20,10, where the first drawing was made.
  // The clip is in device coordinates and is not shifted by the origin.
  canvas_.Bind(TSurface{buffer_.data(), W, H, kStride}, TPoint(-15, 3), clip);
  canvas_.TextOut(35, 7, text);
  int inside = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const TPixel want = PtInRect(clip, TPoint(x, y)) ? full[y * W + x] : kWhite;
      ASSERT_EQ(At(x, y), want) << x << "," << y;
      inside += At(x, y) == kBlack;
    }
  }
  // Without ink inside the clip, the comparison above could pass on blank paper.
  EXPECT_GT(inside, 0);

  // Positions at and beyond the int range and huge fonts write nothing outside the surface.
  Reset();
  // Adding an advance or a line height to these positions would overflow an int. The last three
  // are ordinary positions that cross the right, bottom, left or top edge.
  const TPoint extremes[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 5, 10}, {-5, INT_MIN + 3},
                             {W - 3, H - 3},     {-30, -5},          {190, 50}};
  for (TPoint p : extremes) canvas_.TextOut(p.X, p.Y, "Edge WWW");
  canvas_.Font()->SetHeight(-3000);
  canvas_.TextOut(-100, -200, "Wg");
  canvas_.Font()->SetHeight(INT_MAX);
  canvas_.TextOut(0, 0, "W");
  EXPECT_TRUE(MarginUntouched());
  EXPECT_EQ(canvas_.PenPos().Y, 0);
}

TEST_F(TextDrawing, TextRectFillsTheRectangleAndClipsTheText) {
  const TRect r(10, 5, 40, 20);
  // The text starts left of and above the rectangle, so its clipping is tested there as well.
  canvas_.TextRect(r, 5, 3, "Long text here");
  bool black = false;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!PtInRect(r, TPoint(x, y))) {
        ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
      } else {
        ASSERT_TRUE(At(x, y) == kYellow || At(x, y) == kBlack);
        black = black || At(x, y) == kBlack;
      }
    }
  }
  EXPECT_TRUE(black);
}

TEST_F(TextDrawing, MeasuresAgreeWithEachOtherAndIgnoreKerning) {
  const char* texts[] = {"A", "Hello, World", "AVAVA", "1234567890", "\xC3\xA9\xE2\x82\xAC", "To Wa"};
  for (const char* s : texts) {
    const TPoint extent = canvas_.TextExtent(s);
    EXPECT_EQ(extent, TPoint(canvas_.TextWidth(s), canvas_.TextHeight(s)));
    for (unsigned flags : {0u, DT_SINGLELINE, DT_SINGLELINE | DT_CENTER | DT_VCENTER}) {
      // The rectangle starts 1 x 1 in size. DT_CALCRECT keeps its left and top and moves the other
      // two sides, even with the centring flags set.
      TRect r(7, 9, 8, 10);
      EXPECT_EQ(DrawText(&canvas_, s, r, flags | DT_CALCRECT), extent.Y) << s;
      EXPECT_EQ(r, TRect(7, 9, 7 + extent.X, 9 + extent.Y)) << s << " flags " << flags;
    }
  }
  // A and V are a classic kerning pair, so equality with the sum of the single widths shows that
  // no kerning is applied.
  EXPECT_EQ(canvas_.TextWidth("AV"), canvas_.TextWidth("A") + canvas_.TextWidth("V"));
  EXPECT_EQ(canvas_.TextWidth(""), 0);
  // An empty text has no width but still the height of a line.
  EXPECT_EQ(canvas_.TextHeight(""), LineHeight());
  EXPECT_EQ(LineHeight(), Metrics().Ascent + Metrics().Descent);
  // Measuring draws nothing.
  EXPECT_EQ(Box(kBlack), TRect());
}

TEST_F(TextDrawing, DrawTextAlignsSingleLinesInTheRectangle) {
  const TRect box(20, 10, 180, 50);
  const std::string s = "Align";
  const int w = canvas_.TextWidth(s), h = LineHeight();
  // The box is 160 x 40. With a text 31 wide, centring gives x = 20 + 129 / 2 = 84, the half pixel
  // being dropped.
  const struct {
    unsigned flags;
    int x, y;
  } cases[] = {
      {DT_SINGLELINE, 20, 10},
      {DT_SINGLELINE | DT_CENTER, 20 + (160 - w) / 2, 10},
      {DT_SINGLELINE | DT_RIGHT, 180 - w, 10},
      {DT_SINGLELINE | DT_VCENTER, 20, 10 + (40 - h) / 2},
      {DT_SINGLELINE | DT_BOTTOM, 20, 50 - h},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 20 + (160 - w) / 2, 10 + (40 - h) / 2},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 180 - w, 50 - h},
      // vertical centring and bottom alignment need a single line
      {DT_VCENTER | DT_CENTER, 20 + (160 - w) / 2, 10},
      {DT_BOTTOM, 20, 10},
  };
  for (const auto& c : cases) {
    const std::vector<TPixel> want = Expected({{TPoint(c.x, c.y), s}});
    TRect r = box;
    // The solid brush stays selected: DrawText must not fill anything.
    DrawText(&canvas_, s, r, c.flags);
    // Without DT_CALCRECT the rectangle is input alone and comes back unchanged.
    EXPECT_EQ(r, box);
    EXPECT_TRUE(Pixels() == want) << "flags " << c.flags;
  }
}

TEST_F(TextDrawing, AmpersandsMarkUnderlinedAcceleratorsUnlessNoPrefix) {
  const TRect box(10, 10, 190, 40);
  // Starts from a blank surface and returns a copy, as Expected does. The two can thus stand on
  // either side of == below, where C++ does not fix which runs first.
  auto draw = [&](const std::string& s, unsigned flags) {
    Reset();
    TRect r = box;
    DrawText(&canvas_, s, r, flags | DT_SINGLELINE);
    return Pixels();
  };
  // A doubled ampersand draws one and underlines nothing. With DT_NOPREFIX the character is plain
  // text, and a lone one at the end vanishes.
  EXPECT_TRUE(draw("a&&b", 0) == Expected({{TPoint(10, 10), "a&b"}}));
  EXPECT_TRUE(draw("&File", DT_NOPREFIX) == Expected({{TPoint(10, 10), "&File"}}));
  EXPECT_TRUE(draw("ab&", 0) == Expected({{TPoint(10, 10), "ab"}}));

  // "&File" is "File" plus an underline under the F, on the font's underline rows.
  const std::vector<TPixel> plain = Expected({{TPoint(10, 10), "File"}});
  const std::vector<TPixel> marked = draw("&File", 0);
  const int fWidth = canvas_.TextWidth("F");
  // UnderlineTop counts from the top of the text, so the text's y of 10 is added.
  const int top = 10 + Metrics().UnderlineTop, bottom = top + Metrics().UnderlineThickness;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const bool underline = x >= 10 && x < 10 + fWidth && y >= top && y < bottom;
      ASSERT_EQ(marked[y * W + x], underline ? kBlack : plain[y * W + x]) << x << "," << y;
    }
  }

  // Measuring must leave the markers out as drawing does. Pairs are taken from the left, so "&&&&"
  // is as wide as "&&".
  for (const auto& [s, measured] : std::vector<std::pair<std::string, std::string>>{
           {"&File", "File"}, {"a&&b", "a&b"}, {"x&", "x"}, {"&&&&", "&&"}}) {
    TRect r(0, 0, 0, 0);
    DrawText(&canvas_, s, r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Right, canvas_.TextWidth(measured)) << s;
    r = TRect(0, 0, 0, 0);
    DrawText(&canvas_, s, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Right, canvas_.TextWidth(s)) << s;
  }
}

TEST_F(TextDrawing, WordBreakWrapsAtSpacesWithinTheWidth) {
  const int lh = LineHeight();
  // This is exactly the width of two words. At this width they share a line, and one pixel less
  // separates them.
  const int fit = canvas_.TextWidth("one two");
  // CR LF, a lone CR and a lone LF each count as one break. A break at the very end adds no line,
  // but two in a row leave an empty one between them.
  const struct {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", fit, {"one two", "three"}},
      {"one two three", fit - 1, {"one", "two", "three"}},
      {"one   two", canvas_.TextWidth("one"), {"one", "two"}},  // the spaces at a break are dropped
      {"extraordinarily", 10, {"extraordinarily"}},             // a long word keeps its line
      {"a extraordinarily b", 10, {"a", "extraordinarily", "b"}},
      {"ab\ncd", 1000, {"ab", "cd"}},
      {"ab\r\ncd\rx", 1000, {"ab", "cd", "x"}},
      {"ab\n", 1000, {"ab"}},
      {"ab\n\ncd", 1000, {"ab", "", "cd"}},
  };
  for (const auto& c : cases) {
    int maxWidth = 0;
    std::vector<std::pair<TPoint, std::string>> runs;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      maxWidth = std::max(maxWidth, canvas_.TextWidth(c.lines[i]));
      runs.push_back({TPoint(5, 5 + static_cast<int>(i) * lh), c.lines[i]});
    }
    // The bottom is a single pixel below the top, so the height has to come from the text. The
    // right side moves to the widest line, which for a long word is beyond the 10 pixels given.
    TRect r(5, 5, 5 + c.width, 6);
    const int height = DrawText(&canvas_, c.text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(height, static_cast<int>(c.lines.size()) * lh) << c.text;
    EXPECT_EQ(r, TRect(5, 5, 5 + maxWidth, 5 + height)) << c.text;

    const std::vector<TPixel> want = Expected(runs);
    r = TRect(5, 5, 5 + c.width, H);
    // DT_NOCLIP is needed because a word wider than the rectangle would be cut, while the expected
    // drawing shows it whole.
    DrawText(&canvas_, c.text, r, DT_WORDBREAK | DT_NOCLIP);
    EXPECT_TRUE(Pixels() == want) << c.text;
  }
  // Without DT_WORDBREAK lines break only at line breaks; DT_SINGLELINE joins them.
  TRect r(0, 0, 10, 0);
  EXPECT_EQ(DrawText(&canvas_, "one two three", r, DT_CALCRECT), lh);
  r = TRect(0, 0, 10, 0);
  // DT_SINGLELINE overrides DT_WORDBREAK here, and the line break itself takes no width.
  EXPECT_EQ(DrawText(&canvas_, "ab\ncd", r, DT_CALCRECT | DT_SINGLELINE | DT_WORDBREAK), lh);
  EXPECT_EQ(r.Right, canvas_.TextWidth("abcd"));
  // An empty text has no lines, except on a single line.
  r = TRect(3, 4, 50, 50);
  EXPECT_EQ(DrawText(&canvas_, "", r, DT_CALCRECT | DT_WORDBREAK), 0);
  EXPECT_EQ(r, TRect(3, 4, 3, 4));
  r = TRect(3, 4, 50, 50);
  EXPECT_EQ(DrawText(&canvas_, "", r, DT_CALCRECT | DT_SINGLELINE), lh);
  EXPECT_EQ(r, TRect(3, 4, 3, 4 + lh));
}

TEST_F(TextDrawing, TabsExpandToEightAverageCharacters) {
  const int stop = 8 * Metrics().AveCharWidth;
  // If "ab" reached past the first stop, the tab would go on to the second and the sums below
  // would not hold.
  ASSERT_GT(stop, canvas_.TextWidth("ab"));
  TRect r(0, 0, 0, 0);
  DrawText(&canvas_, "ab\tc", r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
  EXPECT_EQ(r.Right, stop + canvas_.TextWidth("c"));
  r = TRect(0, 0, 0, 0);
  DrawText(&canvas_, "ab\t\tc", r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
  // The second tab starts exactly on a stop and still moves on to the next one.
  EXPECT_EQ(r.Right, 2 * stop + canvas_.TextWidth("c"));
  r = TRect(0, 0, 0, 0);
  DrawText(&canvas_, "ab\tc", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.Right, canvas_.TextWidth("ab c"));

  // Stops are measured from the left side of the rectangle, not of the canvas, so with the left at
  // 4 the c begins at 4 + stop.
  const std::vector<TPixel> want = Expected({{TPoint(4, 4), "ab"}, {TPoint(4 + stop, 4), "c"}});
  r = TRect(4, 4, W, H);
  DrawText(&canvas_, "ab\tc", r, DT_EXPANDTABS);
  EXPECT_TRUE(Pixels() == want);
}

TEST_F(TextDrawing, DrawTextClipsToItsRectangleUnlessNoClip) {
  const std::string s = "Wide text";
  const std::vector<TPixel> whole = Expected({{TPoint(50, 10), s}});
  TRect r(50, 10, 60, 30);
  DrawText(&canvas_, s, r, DT_SINGLELINE);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      ASSERT_EQ(At(x, y), PtInRect(r, TPoint(x, y)) ? whole[y * W + x] : kWhite) << x << "," << y;
  // Right is exclusive, so this allows at most 10 columns of ink, the width of the rectangle.
  EXPECT_LT(Box(kBlack).Right, Box(kBlack).Left + 11);
  Reset();
  DrawText(&canvas_, s, r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_TRUE(Pixels() == whole);
}

TEST_F(TextDrawing, MalformedUtf8DrawsReplacementCharactersAndNeverWritesOutside) {
  canvas_.Brush()->SetStyle(bsClear);
  // FF cannot occur in UTF-8, and E2 82 is a three-byte sequence cut short by the end of the text.
  // Each becomes one replacement character, the cut sequence not two. The literals are split
  // because b would otherwise be read as a further hex digit.
  canvas_.TextOut(5, 5,
                  "a\xFF"
                  "b\xE2\x82");
  const std::vector<TPixel> bad = Pixels();
  Reset();
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.TextOut(5, 5,
                  "a\xEF\xBF\xBD"
                  "b\xEF\xBF\xBD");
  EXPECT_TRUE(Pixels() == bad);

  // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
  std::mt19937 rng(1234);
  const unsigned flags[] = {0, DT_SINGLELINE | DT_CENTER | DT_VCENTER, DT_WORDBREAK | DT_EXPANDTABS,
                            DT_NOCLIP | DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, DT_CALCRECT | DT_WORDBREAK};
  for (int i = 0; i < 300; ++i) {
    std::string s(rng() % 40, '\0');
    // About a quarter of the bytes are characters that DrawText treats specially. The rest are
    // arbitrary, so invalid sequences and zero bytes occur too.
    for (char& ch : s) ch = static_cast<char>(rng() % 4 == 0 ? "&\t\n\r "[rng() % 5] : rng());
    canvas_.TextOut(static_cast<int>(rng() % 260) - 30, static_cast<int>(rng() % 90) - 15, s);
    EXPECT_GE(canvas_.TextWidth(s), 0);
    // Right and bottom are drawn independently of left and top, so rectangles turned inside out
    // are among the inputs.
    TRect r(static_cast<int>(rng() % 220) - 10, static_cast<int>(rng() % 70) - 5,
            static_cast<int>(rng() % 220), static_cast<int>(rng() % 70));
    DrawText(&canvas_, s, r, flags[i % 5]);
  }
  EXPECT_TRUE(MarginUntouched());
}

TEST_F(TextDrawing, QualityAndStyleChangeTheLetters) {
  // Counts the distinct pixel values on the surface, the white paper included.
  auto colours = [&] {
    std::vector<TPixel> seen;
    for (TPixel p : Pixels())
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    return seen.size();
  };
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.TextOut(5, 5, "Crisp text");
  EXPECT_EQ(colours(), 2u);  // monochrome by default: only ink and paper
  Reset();
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.Font()->SetQuality(fqAntialiased);
  canvas_.TextOut(5, 5, "Smooth text");
  EXPECT_GT(colours(), 3u);
  // Reset does not restore the font, so the quality is put back by hand before the next part.
  canvas_.Font()->SetQuality(fqDefault);

  // Underline and strike-out are whole rows across the text.
  for (TFontStyle style : {fsUnderline, fsStrikeOut}) {
    Reset();
    canvas_.Brush()->SetStyle(bsClear);
    // This replaces the whole set of styles, so the strike-out pass has no underline left from the
    // first.
    canvas_.Font()->SetStyle(TFontStyles{style});
    canvas_.TextOut(5, 5, "line");
    const int w = canvas_.TextWidth("line");
    const int row = 5 + (style == fsUnderline ? Metrics().UnderlineTop : Metrics().StrikeOutTop);
    for (int x = 5; x < 5 + w; ++x) ASSERT_EQ(At(x, row), kBlack) << x;
    EXPECT_EQ(At(5 + w, row), kWhite);
  }
}

TEST_F(TextDrawing, TheBuiltinFaceStandsInWithoutSystemFonts) {
  // The switch acts on the shared engine, so it is turned back on straight after drawing, before
  // the checks.
  TFontEngine::Instance().SetSystemFontsEnabled(false);
  canvas_.Font()->SetHeight(-11);  // scale 1: 5 x 7 letters in a 6 x 10 cell
  canvas_.Brush()->SetStyle(bsClear);
  canvas_.TextOut(3, 3, "Fallback");
  TRect r(3, 20, 150, 40);
  DrawText(&canvas_, "&Menu", r, DT_SINGLELINE | DT_VCENTER);
  TFontEngine::Instance().SetSystemFontsEnabled(true);
  const TRect ink = Box(kBlack);
  EXPECT_EQ(ink.Left, 3);
  EXPECT_EQ(ink.Top, 4);                // one free row above the letters
  // "Fallback" has eight letters: seven full cells of 6 columns, then 4 columns of the k, which
  // ends at 49.
  EXPECT_EQ(ink.Right, 3 + 6 * 7 + 4);  // the last column of the k is its fourth
  // The single line is centred in its 20 rows, and the M is underlined on the row below the gap.
  EXPECT_EQ(ink.Bottom, 20 + 5 + 10);
  // The cell begins at row 20 + (20 - 10) / 2 = 25 and the underline is its last row, 34. It spans
  // all 6 columns of the M's cell, including the blank one.
  for (int x = 3; x < 9; ++x) EXPECT_EQ(At(x, 20 + 5 + 9), kBlack) << x;
}

}  // namespace
}  // namespace zuvovez

namespace zuvovez {
namespace {

TEST(TextOnBitmaps, MonochromeBitmapsGetOnlyBlackAndWhite) {
  // Smoothed text is included because its in-between shades must also end up black or white on a
  // monochrome bitmap.
  for (TFontQuality quality : {fqDefault, fqAntialiased}) {
    TBitmap bmp(60, 20);
    bmp.SetMonochrome(true);
    TCanvas* c = bmp.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-14);
    c->Font()->SetQuality(quality);
    c->Font()->SetColor(clNavy);     // dark: black
    c->Brush()->SetColor(clYellow);  // light: white
    c->FillRect(TRect(0, 0, 60, 20));
    c->Brush()->SetColor(clBlack);
    c->TextOut(2, 2, "Mask");
    TRect r(2, 2, 50, 18);
    c->Font()->SetColor(clWhite);
    DrawText(c, "x", r, DT_SINGLELINE | DT_RIGHT);
    int black = 0, white = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 60; ++x) {
        const TColor p = bmp.GetPixelColor(x, y);
        ASSERT_TRUE(p == clBlack || p == clWhite) << x << "," << y << " quality " << quality;
        black += p == clBlack;
        white += p == clWhite;
      }
    }
    // Both colours must appear, since a bitmap turned entirely black or white would pass the check
    // on single pixels.
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
  }
}

}  // namespace
}  // namespace zuvovez
