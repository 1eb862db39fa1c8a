// Font resolution, face metrics, the glyph cache, the built-in face and UTF-8
// decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/text/BuiltinFace.h"
#include "zuvovez/host/text/FontEngine.h"
#include "zuvovez/host/text/FreeTypeFace.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {
namespace {

TFaceRequest Request(const std::string& name, int height, bool bold = false, bool italic = false) {
  TFaceRequest r;
  r.Name = name;
  r.Height = height;
  r.Bold = bold;
  r.Italic = italic;
  return r;
}

std::string FamilyOf(const std::string& name, TFontPitch pitch = fpDefault) {
  TFaceRequest r = Request(name, -11);
  r.Pitch = pitch;
  return TFontEngine::Instance().Face(r)->Info().Family;
}

bool Installed(const std::string& family) {
  return FamilyOf(family) == family;
}

class FontEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { TFontEngine::Instance().SetSystemFontsEnabled(true); }
  void TearDown() override { TFontEngine::Instance().SetSystemFontsEnabled(true); }
};

TEST_F(FontEngineTest, ClassicNamesResolveToMetricCompatibleFaces) {
  if (!Installed("Liberation Sans") || !Installed("Liberation Serif") || !Installed("Liberation Mono"))
    GTEST_SKIP() << "Liberation fonts not installed";
  const struct {
    const char* name;
    const char* family;
  } cases[] = {
      // fontconfig's own metric aliases
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      // the library's rules for names fontconfig does not know
      {"MS Sans Serif", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},
      {"System", "Liberation Sans"},
      {"MS Serif", "Liberation Serif"},
      {"Fixedsys", "Liberation Mono"},
      {"  Arial ", "Liberation Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(FamilyOf(c.name), c.family) << c.name;
}

TEST_F(FontEngineTest, UnknownNamesFallBackToTheGenericFamilyOfThePitch) {
  const std::string sans = FamilyOf("sans-serif");
  const std::string mono = FamilyOf("monospace");
  ASSERT_NE(sans, mono);
  EXPECT_EQ(FamilyOf("No Such Font 1234"), sans);
  EXPECT_EQ(FamilyOf("No Such Font 1234", fpFixed), mono);
  EXPECT_EQ(FamilyOf(""), FamilyOf("MS Sans Serif"));
}

TEST(FontPixelSize, NegativeHeightIsTheEmSizePositiveTheLargestFittingCell) {
  // Design metrics of a typical sans face: 2048 units, cell 1854 + 434.
  const struct {
    int height, expected;
  } cases[] = {{-11, 11}, {-1, 1}, {-5000, 1000}, {13, 11}, {14, 12}, {1, 1}, {0, 11}, {INT32_MIN, 1000}};
  for (const auto& c : cases)
    EXPECT_EQ(TFreeTypeFace::PixelSizeFor(c.height, 2048, 1854, 434), c.expected) << c.height;
  // The chosen size is the largest whose cell fits.
  for (int h = 2; h < 80; ++h) {
    const int p = TFreeTypeFace::PixelSizeFor(h, 2048, 1854, 434);
    auto cell = [](int q) { return (1854 * q + 2047) / 2048 + (434 * q + 2047) / 2048; };
    EXPECT_LE(cell(p), h);
    EXPECT_GT(cell(p + 1), h);
  }
}

TEST_F(FontEngineTest, CellHeightAndCharacterHeightDescribeTheSameFace) {
  if (!Installed("Liberation Sans")) GTEST_SKIP() << "Liberation Sans not installed";
  auto em = TFontEngine::Instance().Face(Request("Liberation Sans", -11));
  EXPECT_EQ(em->Metrics().PixelSize, 11);
  EXPECT_EQ(em->CellHeight(), em->Metrics().Ascent + em->Metrics().Descent);
  EXPECT_GT(em->CellHeight(), 11);  // the cell includes the internal leading
  auto cell = TFontEngine::Instance().Face(Request("Liberation Sans", em->CellHeight()));
  EXPECT_EQ(cell->Metrics().PixelSize, 11);
  EXPECT_EQ(cell->CellHeight(), em->CellHeight());
  // Bigger fonts have bigger cells and wider letters.
  auto big = TFontEngine::Instance().Face(Request("Liberation Sans", -24));
  EXPECT_GT(big->CellHeight(), em->CellHeight());
  EXPECT_GT(big->Measure(U'M').Advance, em->Measure(U'M').Advance);
}

TEST_F(FontEngineTest, MissingStylesAreSynthesised) {
  if (!Installed("DejaVu Math TeX Gyre") || !Installed("Liberation Sans"))
    GTEST_SKIP() << "test faces not installed";
  auto& engine = TFontEngine::Instance();
  // A family with only a regular face gets made-up bold and italic ...
  auto regular = engine.Face(Request("DejaVu Math TeX Gyre", -16));
  auto bold = engine.Face(Request("DejaVu Math TeX Gyre", -16, true));
  auto italic = engine.Face(Request("DejaVu Math TeX Gyre", -16, false, true));
  EXPECT_TRUE(bold->Info().SyntheticBold);
  EXPECT_TRUE(italic->Info().SyntheticItalic);
  EXPECT_EQ(bold->Measure(U'n').Advance, regular->Measure(U'n').Advance + 1);
  EXPECT_EQ(italic->Measure(U'n').Advance, regular->Measure(U'n').Advance);
  // ... leaning to the right: the top row of 'l' starts further right than its bottom row.
  const TGlyph& l = italic->Render(U'l');
  auto firstInk = [&](int row) {
    for (int x = 0; x < l.Width; ++x)
      if (l.Coverage[row * l.Width + x]) return x;
    return -1;
  };
  EXPECT_GT(firstInk(0), firstInk(l.Height - 1));
  // A family with real styles uses them.
  auto realBold = engine.Face(Request("Liberation Sans", -16, true, true));
  EXPECT_FALSE(realBold->Info().SyntheticBold);
  EXPECT_FALSE(realBold->Info().SyntheticItalic);
  EXPECT_NE(realBold->Info().File, engine.Face(Request("Liberation Sans", -16))->Info().File);
}

TEST_F(FontEngineTest, GlyphsAreRenderedOnceAndMeasuringNeverRenders) {
  auto face = TFontEngine::Instance().Face(Request("Liberation Sans", -13));
  const std::vector<char32_t> text = DecodeUtf8("Measure me \xC3\xA9\xE2\x82\xAC");
  const auto before = face->RenderCount();
  EXPECT_GT(face->Width(text.data(), text.size()), 0);
  EXPECT_EQ(face->RenderCount(), before);
  for (char32_t cp : text) face->Render(cp);
  const auto rendered = face->RenderCount();
  EXPECT_GT(rendered, before);
  for (char32_t cp : text) face->Render(cp);
  EXPECT_EQ(face->RenderCount(), rendered);
}

TEST_F(FontEngineTest, FacesAreSharedAndTheCacheIsBounded) {
  auto& engine = TFontEngine::Instance();
  auto a = engine.Face(Request("Arial", -12));
  EXPECT_EQ(engine.Face(Request("Arial", -12)).get(), a.get());
  EXPECT_NE(engine.Face(Request("Arial", -12, true)).get(), a.get());
  for (int h = 1; h <= 3 * static_cast<int>(TFontEngine::kMaxFaces); ++h) engine.Face(Request("Arial", -h));
  EXPECT_LE(engine.CachedFaceCount(), TFontEngine::kMaxFaces);
  // An evicted face stays valid for whoever still holds it.
  EXPECT_GT(a->Measure(U'A').Advance, 0);
  // Non-ASCII glyphs are bounded per face too.
  for (char32_t cp = 0x4E00; cp < 0x4E00 + TFontFace::kMaxCachedGlyphs + 50; ++cp) a->Measure(cp);
  EXPECT_GT(a->Measure(U'\u00E9').Advance, 0);
}

TEST_F(FontEngineTest, WithoutSystemFontsTheBuiltinFaceDrawsText) {
  auto& engine = TFontEngine::Instance();
  engine.SetSystemFontsEnabled(false);
  auto face = engine.Face(Request("Arial", -11));
  ASSERT_TRUE(face->Info().Builtin);
  EXPECT_EQ(face->CellHeight(), 10);
  EXPECT_EQ(face->Measure(U'A').Advance, 6);
  // Sizes scale by whole factors; bold widens each letter by one scaled pixel.
  auto big = engine.Face(Request("Arial", -16, true));
  EXPECT_EQ(big->CellHeight(), 20);
  EXPECT_EQ(big->Measure(U'A').Advance, 14);
  EXPECT_EQ(engine.Face(Request("Arial", 31))->CellHeight(), 30);

  std::vector<TPixel> pixels(40 * 12, 0xFFFFFF);
  TCanvas canvas;
  canvas.Bind(TSurface{pixels.data(), 40, 12, 40});
  canvas.Font()->SetColor(clBlack);
  canvas.Brush()->SetStyle(bsClear);
  EXPECT_EQ(canvas.TextWidth("Hi!"), 18);
  EXPECT_EQ(canvas.TextHeight("Hi!"), 10);
  canvas.TextOut(1, 1, "Hi");
  // 'H' is two full-height stems joined by a bar in the middle row.
  auto ink = [&](int x, int y) { return pixels[y * 40 + x] == 0; };
  for (int y = 2; y <= 8; ++y) {
    EXPECT_TRUE(ink(1, y)) << y;
    EXPECT_TRUE(ink(5, y)) << y;
  }
  EXPECT_TRUE(ink(3, 5));
  EXPECT_FALSE(ink(3, 4));
  EXPECT_FALSE(ink(1, 1));  // the free row at the top of the cell
  // A character the font lacks shows as a hollow box, not as nothing.
  std::vector<TPixel> before = pixels;
  canvas.TextOut(20, 1, "\xE2\x82\xAC");
  EXPECT_NE(pixels, before);
  EXPECT_TRUE(ink(20, 2) && ink(24, 8) && !ink(22, 5));
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  const char32_t R = kReplacementChar;
  const struct {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"", U""},
      {"abc", U"abc"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"\x80z", {R, U'z'}},  // stray continuation byte
      {"\xE2\x82"
       "A",
       {R, U'A'}},                                // truncated, the next byte is kept
      {"\xE2\x82", {R}},                          // truncated at the end
      {"\xC0\x80", {R, R}},                       // overlong NUL
      {"\xE0\x80\x80", {R, R, R}},                // overlong three-byte form
      {"\xED\xA0\x80", {R, R, R}},                // surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},         // beyond U+10FFFF
      {"\xF5\xFF", {R, R}},                       // bytes never valid
      {std::string("a\0b", 3), {U'a', 0, U'b'}},  // NUL is a character
  };
  for (const auto& c : cases) {
    const std::vector<char32_t> got = DecodeUtf8(c.in);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out) << testing::PrintToString(c.in);
  }
}

}  // namespace
}  // namespace zuvovez
