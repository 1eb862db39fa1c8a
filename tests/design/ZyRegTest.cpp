// The library's palette: both pages with all their classes in palette order,
// each class present in the class registry and creatable from the palette.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/design/ZyReg.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ComponentPalette.h"

namespace zuvovez {
namespace {

using Names = std::vector<std::string>;

const Names kLumiset = {"TZyAnalogClock", "TZyArrow",    "TZyBlotter", "TZyCalendar", "TZyCheckLed",
                        "TZyGauge",       "TZyGradient", "TZyJoypad",  "TZyNum",      "TZyClock",
                        "TZyLed",         "TZyLights",   "TZyMatrix",  "TZyRaster",   "TZyScanner",
                        "TZyIndicator",   "TZySpectrum", "TZyTracker"};
const Names kAdditional = {"TZyBorder",   "TZyDigit",        "TZyImageLed",  "TZyLabel",
                           "TZyMeter",    "TZyMediaButton",  "TZyNavigator", "TZyScale",
                           "TZyScope",    "TZyShadowButton", "TZySpinner",   "TZySwitch",
                           "TZyTrackBar", "TZyTrayIcon",     "TZyUserLed",   "TZyProgressBar"};

class ZyRegTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearComponentPalette(); }
  void TearDown() override { ClearComponentPalette(); }
};

TEST_F(ZyRegTest, EveryPaletteClassIsARegisteredComponentClass) {
  for (const Names* page : {&kLumiset, &kAdditional}) {
    for (const std::string& name : *page) {
      const TClassInfo* cls = FindClass(name);
      EXPECT_NE(cls, nullptr) << name << " is not in the class registry";
      if (cls) {
        EXPECT_TRUE(cls->IsComponentClass() && cls->CanCreate()) << name << " cannot be created";
        EXPECT_EQ(cls->Name(), name) << "registered under another spelling";
      }
    }
  }
}

TEST_F(ZyRegTest, RegistersBothPagesInPaletteOrderAndAgainWithoutChange) {
  ASSERT_NO_THROW(ZyReg::Register());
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
      EXPECT_EQ(ClassInfoOf(made.get()), FindClass(name));
    }
  }
}

}  // namespace
}  // namespace zuvovez
