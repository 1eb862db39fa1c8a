// TZyMatrix on a headless form: the font decoded from its image, the cells
// read back from the form's pixels, case styles, UTF-8 text, alignment, the
// scroll pass on the virtual clock, the design state, AutoSize and the
// degenerate counts and spacings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyMatrix.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

// The font's row bytes, seven a character, codes 0 to 127.
const char* const kFontHex =
    "02060E1E0E0602 0400040811110E 1F00110A040A11 1F001119151311 "   // 0
    "1F001619111111 00000D1212120D 1C121216111610 0608040E11110E "   // 4
    "000000040A111F 00101C12120201 0E11111F11110E 001008040A1111 "   // 8
    "00000909090E10 00010E1A0A0A0A 00000F1212120C 1F08040204081F "   // 12
    "0000010E140404 00040E15150E04 0E111111110A1B 04000E111F1111 "   // 16
    "04000E1212120D 0A000E111F1111 0A000E1212120D 0A0E111111110E "   // 20
    "0A000E1111110E 0A00111111110E 000A001111110E 0004021F020400 "   // 24
    "000F0808081808 0C1204081E0000 0609081C08081F 110A04040E0404 "   // 28
    "00000000000000 08080808080008 0A0A0000000000 0A0A1F0A1F0A0A "   // 32
    "040F140E051E04 18190204081303 0814140815120D 0C0C0408000000 "   // 36
    "02040404040402 08040404040408 000A041F040A00 0004041F040400 "   // 40
    "0000000C0C0408 0000001F000000 000000000C0C00 00010204081000 "   // 44
    "0E11131519110E 040C040404040E 0E11010608101F 0E11010601110E "   // 48
    "02060A121F0202 1F101E0101110E 0608101E11110E 1F010204080808 "   // 52
    "0E11110E11110E 0E11110F01020C 000C0C000C0C00 0C0C000C0C0408 "   // 56
    "01020408040201 00001F001F0000 10080402040810 0E110102040004 "   // 60
    "0E11171517100E 0E11111F111111 1E11111E11111E 0E11101010110E "   // 64
    "1E11111111111E 1F10101E10101F 1F10101E101010 0E11101013110F "   // 68
    "1111111F111111 0E04040404040E 0101010101110E 11121418141211 "   // 72
    "1010101010101F 111B1515111111 11111915131111 0E11111111110E "   // 76
    "1E11111E101010 0E11111115120D 1E11111E141211 0E11100E01110E "   // 80
    "1F040404040404 1111111111110E 11111111110A04 11111115151B11 "   // 84
    "11110A040A1111 11110A04040404 1F01020408101F 07040404040407 "   // 88
    "00100804020100 1C04040404041C 040E1504040404 0000000000001F "   // 92
    "0C0C0804000000 00000E1212120D 1010161911111E 00000E1010110E "   // 96
    "01010D1311110F 00000E111E100E 040A081C080808 00000F110F0106 "   // 100
    "10101619111111 04000C0404040E 0200060202120C 0808090A0C0A09 "   // 104
    "0C04040404040E 00000A15151111 00001619111111 00000E1111110E "   // 108
    "00001E11191610 00000E12160A03 00000B0C080808 00000E100E011E "   // 112
    "00081C08080A04 0000111111130D 00001111110A04 0000111115150A "   // 116
    "0000110A040A11 0000110A040408 00001F0204081F 02040408040402 "   // 120
    "04040400040404 08040402040408 00000815020000 0A150A150A150A ";  // 124

class MatrixTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 300, 80, clWhite);
    matrix = Place(new TZyMatrix(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // The dots of the cell whose top-left corner is (x, y), as row bytes: a
  // dot is lit when its whole 2 x 2 square is High.
  std::array<std::uint8_t, 7> DotsAt(int x, int y) const {
    std::array<std::uint8_t, 7> rows{};
    const TColor high = matrix->Palette()->High();
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 5; ++j) {
        const int dx = x + 3 * j, dy = y + 3 * i;
        if (At(dx, dy) == high && At(dx + 1, dy) == high && At(dx, dy + 1) == high &&
            At(dx + 1, dy + 1) == high)
          rows[static_cast<std::size_t>(i)] |= static_cast<std::uint8_t>(0x10 >> j);
      }
    return rows;
  }
  // The characters the cells show, read from the pixels: each cell's dots
  // looked up in the font ('?' when no character has them).
  std::string Shown() const {
    std::string out;
    const TZyMatrix::TRow row = matrix->RowGeometry();
    for (int p = 0; p < matrix->Leds(); ++p) {
      const auto dots =
          DotsAt(static_cast<int>(row.Left) + p * (TZyMatrix::kCellWidth + matrix->Spacing()), row.Top);
      char found = '?';
      for (int code = 127; code >= 0; --code)
        if (ZyMatrixFontRows(code) == dots) found = static_cast<char>(code);
      out += found;
    }
    return out;
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) Application()->AdvanceClock(matrix->TimeInterval());
  }

  TZyMatrix* matrix = nullptr;
};

TEST(MatrixFontTest, ImageDecodesToTheRowBytes) {
  std::string hex;
  for (const char* p = kFontHex; *p; ++p)
    if (*p != ' ') hex += *p;
  ASSERT_EQ(hex.size(), 128u * 7u * 2u);
  for (int code = 0; code < 128; ++code) {
    const auto rows = ZyMatrixFontRows(code);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(rows[static_cast<std::size_t>(i)],
                std::stoi(hex.substr(static_cast<std::size_t>((code * 7 + i) * 2), 2), nullptr, 16))
          << code << " row " << i;
  }
  EXPECT_EQ(ZyMatrixFontRows(128), (std::array<std::uint8_t, 7>{}));
  EXPECT_EQ(ZyMatrixFontRows(-1), (std::array<std::uint8_t, 7>{}));
}

TEST(MatrixCellsTest, Utf8TextBecomesOneCellPerCodePoint) {
  struct Case {
    const char* text;
    TZyMatrixTextStyle style;
    std::string cells;
  };
  const std::string x(1, '\x7f');  // the checkerboard
  const Case cases[] = {
      {"Hello", tsUpperCase, "HELLO"},
      {"hello WORLD", tsProperCase, "Hello world"},
      {"Hello World", tsLowerCase, "hello world"},
      {"MiXeD 12!", tsAsIs, "MiXeD 12!"},
      {"caf\xC3\xA9", tsUpperCase, "CAFE"},             // é
      {"\xC3\x84rger", tsLowerCase, "arger"},           // Ä
      {"\xC3\xA9lan", tsProperCase, "elan"},            // a first é is no a to z
      {"\xC5\x81\xC3\xB8\xE1\xBA\xBD", tsAsIs, "Loe"},  // Ł ø ẽ
      {"Stra\xC3\x9F"
       "e",
       tsUpperCase, "STRA" + x + "E"},              // ß has no base letter
      {"\xE6\x97\xA5\xE6\x9C\xAC", tsAsIs, x + x},  // two CJK code points
      {"\xF0\x9F\x8E\xB5", tsAsIs, x},              // U+1F3B5, four bytes
      {"\xE2\x82", tsAsIs, x + x},                  // truncated: a cell per byte
      {"a\xFF"
       "b",
       tsAsIs, "a" + x + "b"},
      {"\xC0\xAF", tsAsIs, x + x},                  // overlong
      {"\xED\xA0\x80", tsAsIs, x + x + x},          // a surrogate
      {"\xF4\x90\x80\x80", tsAsIs, x + x + x + x},  // beyond U+10FFFF
      {"\xC3\xA9\xC3", tsUpperCase, "E" + x},
      {"\x01\x1F~", tsAsIs, "\x01\x1F~"},
      {"", tsProperCase, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZyMatrixCells(c.text, c.style), c.cells) << c.text;
}

TEST_F(MatrixTest, CellsAndDotsAtTheDefaultSize) {
  EXPECT_EQ(matrix->Width(), 245);
  EXPECT_EQ(matrix->Height(), 30);
  const TZyMatrix::TRow row = matrix->RowGeometry();
  EXPECT_EQ(row.Width, 238);
  EXPECT_EQ(row.Left, 3);
  EXPECT_EQ(row.Top, 5);
  matrix->SetText("A");
  // The A in cell 0 at (3, 5): rows 0E 11 11 1F 11 11 11. An unlit dot is
  // the grey diagonal pair in Low, a lit one a full 2 x 2 square in High.
  EXPECT_EQ(DotsAt(3, 5), (std::array<std::uint8_t, 7>{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}));
  EXPECT_EQ(At(3, 5), clGreen);  // the top row's leftmost dot is unlit
  EXPECT_EQ(At(4, 5), clBlack);
  EXPECT_EQ(At(4, 6), clGreen);
  EXPECT_EQ(At(6, 5), clLime);  // the next one is lit
  EXPECT_EQ(At(7, 5), clLime);
  EXPECT_EQ(At(17, 5), clBlack);  // the gap before cell 1 at x = 19
  EXPECT_EQ(At(19, 5), clGreen);
  EXPECT_EQ(At(2, 5), clBlack);
  EXPECT_EQ(At(3, 4), clBlack);
  EXPECT_EQ(Shown(), "A              ");
}

TEST_F(MatrixTest, StaticTextIsCasedCutAndAligned) {
  matrix->SetText("Hello");
  EXPECT_EQ(Shown(), "HELLO          ");
  matrix->SetTextStyle(tsProperCase);
  matrix->SetText("hello WORLD");
  EXPECT_EQ(Shown(), "Hello world    ");
  matrix->SetText("abc");
  matrix->SetTextStyle(tsAsIs);
  matrix->SetAlignment(taRightJustify);
  EXPECT_EQ(Shown(), "            abc");
  matrix->SetAlignment(taCenter);
  EXPECT_EQ(Shown(), "      abc      ");
  matrix->SetText("a text longer than the cells");
  EXPECT_EQ(matrix->DisplayString(), "a text longer t");
  EXPECT_EQ(Shown(), "a text longer t");
  matrix->SetLeds(4);
  EXPECT_EQ(Shown(), "a te");
  // Accented letters show their base letter; other code points the
  // checkerboard.
  matrix->SetAlignment(taLeftJustify);
  matrix->SetText("\xC3\xA9t\xC3\xA9\xE2\x82\xAC");  // été€
  EXPECT_EQ(Shown(), "ete\x7f");
}

// With N = 3 cells and the 2-character text AB a pass takes N + L + 1 = 6
// ticks: all unlit at the rebuild, the text moving in and out, all unlit when
// the buffer runs empty; then the next pass.
TEST_F(MatrixTest, ScrollPassOnTheTimer) {
  matrix->SetLeds(3);
  matrix->SetText("AB");
  matrix->SetAlignment(taRightJustify);
  matrix->SetAutoScroll(true);
  EXPECT_EQ(matrix->Alignment(), taLeftJustify);
  EXPECT_TRUE(matrix->Timer()->Enabled());
  EXPECT_EQ(Shown(), "   ");  // restarted: unlit until the first tick
  std::vector<std::string> steps;
  for (int i = 0; i < 8; ++i) {
    Tick();
    steps.push_back(Shown());
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"   ", "  A", " AB", "AB ", "B  ", "   ", "   ", "  A"}));
  // The same text again does not restart; a new one does, at the next tick.
  matrix->SetText("AB");
  Tick();
  EXPECT_EQ(Shown(), " AB");
  matrix->SetText("CD");
  EXPECT_EQ(Shown(), "   ");
  Tick();
  EXPECT_EQ(Shown(), "   ");
  Tick();
  EXPECT_EQ(Shown(), "  C");
  // Off: the timer stops and the text stands, cut to the cells.
  matrix->SetAutoScroll(false);
  EXPECT_FALSE(matrix->Timer()->Enabled());
  EXPECT_EQ(Shown(), "CD ");
}

TEST_F(MatrixTest, DesignedScrollStandsStill) {
  form->SetDesigning(true);
  matrix->SetLeds(4);
  matrix->SetText("scrolling");
  matrix->SetAutoScroll(true);
  EXPECT_FALSE(matrix->Timer()->Enabled());
  Application()->AdvanceClock(5000);
  EXPECT_EQ(Shown(), "SCRO");
}

TEST_F(MatrixTest, LoadedScrollKeepsItsAlignmentAndRuns) {
  matrix->SetName("Matrix1");
  form->SetName("Form1");
  matrix->SetLeds(3);
  matrix->SetText("AB");
  matrix->SetAutoScroll(true);
  matrix->SetAlignment(taCenter);
  matrix->SetTimeInterval(200);
  std::unique_ptr<TComponent> copy(ReadComponentText(WriteComponentText(form.get()), nullptr));
  auto* loaded = dynamic_cast<TZyMatrix*>(copy->FindComponent("Matrix1"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Alignment(), taCenter);
  EXPECT_TRUE(loaded->AutoScroll());
  EXPECT_EQ(loaded->TimeInterval(), 200);
  EXPECT_TRUE(loaded->Timer()->Enabled());
  Application()->AdvanceClock(400);
  EXPECT_EQ(loaded->DisplayString(), "  AB");
}

TEST_F(MatrixTest, AutoSizeFitsTheRowOfCells) {
  matrix->SetAutoSize(true);
  form->PaintPending();
  EXPECT_EQ(matrix->Width(), 238);
  EXPECT_EQ(matrix->Height(), 20);
  matrix->SetLeds(2);
  form->PaintPending();
  EXPECT_EQ(matrix->Width(), 30);
  // A row wider than any screen leaves the size alone.
  matrix->SetSpacing(1000000);
  form->PaintPending();
  EXPECT_EQ(matrix->Width(), 30);
}

TEST_F(MatrixTest, BlackLowHidesTheUnlitDots) {
  matrix->SetText("I");
  matrix->Palette()->SetLow(clBlack);
  matrix->SetColor(clNavy);
  form->PaintPending();
  EXPECT_EQ(At(3, 5), clNavy);
  EXPECT_EQ(Shown(), "I              ");
}

// No cell for a count of 0 or less; a count beyond the limit and a spacing
// that would stop the cells advancing are ignored; a huge row draws only its
// visible cells.
TEST_F(MatrixTest, DegenerateCountsAndSpacings) {
  matrix->SetText("TEXT");
  for (int leds : {0, -5, -2147483647 - 1}) {
    matrix->SetLeds(leds);
    form->PaintPending();
    EXPECT_EQ(matrix->DisplayString(), "");
    for (int x = 0; x < 245; x += 7) ASSERT_EQ(At(x, 15), clBlack) << leds << " " << x;
  }
  matrix->SetLeds(TZyMatrix::kMaxLeds + 1);
  EXPECT_EQ(matrix->Leds(), -2147483647 - 1);
  matrix->SetSpacing(-14);
  EXPECT_EQ(matrix->Spacing(), 2);
  matrix->SetSpacing(-13);
  EXPECT_EQ(matrix->Spacing(), -13);
  // The widest spacing is a pitch beyond the int range, not a wrapped one.
  matrix->SetSpacing(2147483647);
  form->PaintPending();
  EXPECT_EQ(matrix->Spacing(), 2147483647);

  // 65536 cells centred on 245 pixels: the middle cells show, the text sits
  // far to the left, out of sight.
  matrix->SetSpacing(2);
  matrix->SetLeds(TZyMatrix::kMaxLeds);
  matrix->SetAutoScroll(true);
  Tick();
  form->PaintPending();
  EXPECT_EQ(At(122, 15), clBlack);
  EXPECT_EQ(matrix->DisplayString().size(), static_cast<std::size_t>(TZyMatrix::kMaxLeds) + 4);
  matrix->SetBounds(kLeft, kTop, 3, 3);
  form->PaintPending();
}

}  // namespace
}  // namespace zuvovez
