// Colour values, the system colour scheme and colour names.
#include <gtest/gtest.h>

#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {
namespace {

// Pins down how symbolic colours become concrete values and how colours survive conversion to
// pixels and to text. The system scheme is state shared beyond a single test, so the first test
// swaps it, paints one pixel through a canvas to see the effect, and then puts the classic scheme
// back. The later tests leave the scheme alone.
TEST(ColorTest, SystemColoursResolveThroughTheCurrentScheme) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
  EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080);
  EXPECT_EQ(ColorToRGB(clBtnHighlight), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clHighlight), 0x800000);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(clNone), clBlack);
  EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);  // no such entry
  EXPECT_EQ(ColorToRGB(0x02123456), 0x123456);

  TSysColorScheme scheme = ClassicSysColors();
  scheme[COLOR_BTNFACE] = clMoneyGreen;
  SetSysColors(scheme);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), clMoneyGreen);
  // Drawing after the change uses the new scheme.
  TBitmap b(1, 1);
  b.Canvas()->Brush()->SetColor(clBtnFace);
  b.Canvas()->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(b.Canvas()->Pixel(0, 0), clMoneyGreen);
  // Without this reset, tests run later in the same process would resolve the button face to
  // clMoneyGreen.
  SetSysColors(ClassicSysColors());
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0);
}

TEST(ColorTest, PixelsAndColoursConvertBothWays) {
  // RGB puts red in the lowest byte of a colour, while a pixel has it in the highest of three: the
  // colour 0x563412 is the pixel 0x123456.
  EXPECT_EQ(ColorToPixel(RGB(0x12, 0x34, 0x56)), 0x123456u);
  EXPECT_EQ(PixelToColor(0x123456u), RGB(0x12, 0x34, 0x56));
}

TEST(ColorTest, NamesRoundTripForEveryNamedAndSystemColour) {
  const TColor all[] = {clBlack,        clMaroon,    clGreen,      clOlive,      clNavy,       clPurple,
                        clTeal,         clGray,      clSilver,     clRed,        clLime,       clYellow,
                        clBlue,         clFuchsia,   clAqua,       clWhite,      clMoneyGreen, clSkyBlue,
                        clCream,        clMedGray,   clNone,       clDefault,    clBtnFace,    clBtnShadow,
                        clBtnHighlight, clHighlight, clWindow,     clWindowText, clBtnText,    clGrayText,
                        clBackground,   clInfoBk,    cl3DDkShadow, clMenuBar,    clScrollBar};
  for (TColor c : all) {
    auto name = ColorToIdent(c);
    // Must stop the test here, because the next lines dereference name.
    ASSERT_TRUE(name) << std::hex << c;
    EXPECT_EQ(IdentToColor(*name), c) << *name;
    EXPECT_EQ(StringToColor(ColorToString(c)), c) << *name;
  }
  EXPECT_EQ(ColorToString(clRed), "clRed");
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  EXPECT_EQ(ColorToString(clGray), "clGray");  // not clDkGray
  EXPECT_EQ(IdentToColor("CLBTNFACE"), clBtnFace);
  EXPECT_EQ(IdentToColor("clLtGray"), clSilver);
  EXPECT_FALSE(IdentToColor("clPink"));
}

TEST(ColorTest, StringsOfUnnamedColoursAreHexadecimal) {
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(StringToColor("$00ABCDEF"), 0xABCDEF);
  EXPECT_EQ(StringToColor("$ff"), 0xFF);
  EXPECT_EQ(StringToColor("255"), 255);
  // As 32 bits this is 0x8000000F: the system colour flag plus index 15, COLOR_BTNFACE.
  EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
  // No digits, a stray character after valid digits, nine hex digits where 32 bits hold eight, and
  // a name without its cl prefix.
  for (const char* bad : {"", "$", "$12G", "12x", "$123456789", "red"})
    EXPECT_FALSE(StringToColor(bad)) << bad;
}

}  // namespace
}  // namespace zuvovez
