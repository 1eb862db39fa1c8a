// The library's palette: both pages with all their classes in palette order,
// each class present in the class registry and creatable from the palette,
// each with its palette image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zuvovez/design/ZyReg.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ComponentPalette.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {
namespace {

using Names = std::vector<std::string>;

// The expected first page, in palette order. The pages test compares the whole vector, so a class
// that is added, dropped or moved in the registration has to change at the same place here.
const Names kLumiset = {"TZyAnalogClock", "TZyArrow",    "TZyBlotter", "TZyCalendar", "TZyCheckLed",
                        "TZyGauge",       "TZyGradient", "TZyJoypad",  "TZyNum",      "TZyClock",
                        "TZyLed",         "TZyLights",   "TZyMatrix",  "TZyRaster",   "TZyScanner",
                        "TZyIndicator",   "TZySpectrum", "TZyTracker"};
const Names kAdditional = {"TZyBorder",   "TZyDigit",        "TZyImageLed",  "TZyLabel",
                           "TZyMeter",    "TZyMediaButton",  "TZyNavigator", "TZyScale",
                           "TZyScope",    "TZyShadowButton", "TZySpinner",   "TZySwitch",
                           "TZyTrackBar", "TZyTrayIcon",     "TZyUserLed",   "TZyProgressBar"};

// The component palette outlives a single test, so it is emptied before and after each one. The
// class registry is left alone, and a test that needs the pages calls ZyReg::Register itself.
class ZyRegTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearComponentPalette(); }
  void TearDown() override { ClearComponentPalette(); }
};

// Register is not called here: the classes have to be found in the class registry while the
// component palette is still empty.
TEST_F(ZyRegTest, EveryPaletteClassIsARegisteredComponentClass) {
  for (const Names* page : {&kLumiset, &kAdditional}) {
    for (const std::string& name : *page) {
      const TClassInfo* cls = FindClass(name);
      EXPECT_NE(cls, nullptr) << name << " is not in the class registry";
      // EXPECT_NE lets the test go on after a failure, so that one missing class does not hide the
      // next. The null check keeps the lines below off a missing class.
      if (cls) {
        EXPECT_TRUE(cls->IsComponentClass() && cls->CanCreate()) << name << " cannot be created";
        EXPECT_EQ(cls->Name(), name) << "registered under another spelling";
      }
    }
  }
}

TEST_F(ZyRegTest, RegistersBothPagesInPaletteOrderAndAgainWithoutChange) {
  ASSERT_NO_THROW(ZyReg::Register());
  // The second call has to leave both pages as they were. A class entered twice would make a list
  // longer than the expected one and fail the comparison.
  ASSERT_NO_THROW(ZyReg::Register());
  std::vector<TComponentPage> pages = ComponentPages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Name, "Pelkor Lumiset");
  EXPECT_EQ(pages[0].Classes, kLumiset);
  EXPECT_EQ(pages[1].Name, "Pelkor Additional");
  EXPECT_EQ(pages[1].Classes, kAdditional);
}

TEST_F(ZyRegTest, EachPaletteClassCreatesItsOwnClass) {
  ZyReg::Register();
  for (const TComponentPage& page : ComponentPages()) {
    for (const std::string& name : page.Classes) {
      SCOPED_TRACE(name);
      std::unique_ptr<TComponent> made(GetClass(name).Create(nullptr));
      ASSERT_NE(made, nullptr);
      // Compares the class of the object that was made, not the one asked for, so a factory that
      // builds a base class or a neighbour fails here.
      EXPECT_EQ(ClassInfoOf(made.get()), FindClass(name));
    }
  }
}

// The designer shows each class's image on its palette button: 24 x 24, in
// the sixteen colours of a 4-bit image, inside a gray frame, and no two
// classes alike.
TEST_F(ZyRegTest, EachPaletteClassHasItsOwnFramedImage) {
  const std::set<TColor> kSixteen = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                     clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                     clBlue,  clFuchsia, clAqua,   clWhite};
  ZyReg::Register();
  std::map<std::vector<TColor>, std::string> seen;
  for (const TComponentPage& page : ComponentPages()) {
    for (const std::string& cls : page.Classes) {
      std::string name = cls;
      // Images are stored under the class name in capitals: TZyLed is looked up as TZYLED. The
      // unsigned char parameter matters because toupper is undefined for negative values.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      SCOPED_TRACE(name);
      const TResourceImage* image = FindResource(name);
      ASSERT_NE(image, nullptr) << "no palette image";
      EXPECT_STREQ(image->Name, name.c_str());
      EXPECT_EQ(image->Kind, TResourceKind::Bitmap);
      ASSERT_EQ(image->Width, 24);
      ASSERT_EQ(image->Height, 24);
      // Copies 576 pixels, row by row. The two size assertions above have to come first, or the
      // copy could run past the end of a smaller image.
      std::vector<TColor> pixels(image->Pixels, image->Pixels + 24 * 24);
      int foreign = 0, unframed = 0;
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
          TColor c = pixels[y * 24 + x];
          foreign += !kSixteen.count(c);
          // Counts pixels of the outermost ring, 4 x 24 - 4 = 92 in all, that are not gray.
          unframed += (x == 0 || y == 0 || x == 23 || y == 23) && c != clGray;
        }
      }
      EXPECT_EQ(foreign, 0) << "pixels outside the sixteen colours";
      EXPECT_EQ(unframed, 0) << "frame pixels that are not gray";
      // The pixels are the key. emplace keeps an earlier entry with an equal key and returns it,
      // so the message can name the class that had the picture first.
      auto [it, fresh] = seen.emplace(pixels, name);
      EXPECT_TRUE(fresh) << "the same picture as " << it->second;
    }
  }
}

}  // namespace
}  // namespace zuvovez
