// Stored forms of the scanner and the indicator: the property tables in
// declared order, defaults left out, and values whose setters depend on one
// another (Position before Leds, Max before Min) loading as stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyIndicator.h"
#include "zuvovez/leds/ZyScanner.h"

namespace zuvovez {
namespace {

// Form files need the framework's control properties (Align, Color, ...).
bool ControlTablesRegistered() {
  return FindClass("TGraphicControl") && FindClass("TForm");
}

std::vector<std::string> Names(const char* className) {
  std::vector<std::string> out;
  for (const TPropInfo& p : GetClass(className).Properties()) out.push_back(p.Name);
  return out;
}

class ScannerStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ControlTablesRegistered()) GTEST_SKIP() << "the control classes have no property tables yet";
    ResetApplication();
    UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    form->SetBounds(0, 0, 300, 120);
  }
  void TearDown() override {
    copy.reset();
    form.reset();
    ResetApplication();
  }
  template <typename T>
  T* Add(const char* name, int top) {
    auto* c = new T(form.get());
    c->SetName(name);
    c->SetBounds(10, top, 250, 9);
    c->SetParent(form.get());
    return c;
  }
  // Writes the form and reads it back into a new one.
  std::string RoundTrip() {
    const std::string text = WriteComponentText(form.get());
    copy.reset(dynamic_cast<TForm*>(ReadComponentText(text, nullptr)));
    EXPECT_NE(copy, nullptr) << text;
    return text;
  }
  template <typename T>
  T* Copied(const char* name) {
    return copy ? dynamic_cast<T*>(copy->FindComponent(name)) : nullptr;
  }
  static std::string Lit(const TCustomZyScanLeds* row) {
    std::string out;
    for (int i = 0; i < row->GetCount(); ++i) out += row->GetItem(i)->Active() ? '#' : '.';
    return out;
  }
  // The lines of an object's block in a form text.
  static std::string Block(const std::string& text, const std::string& name) {
    const auto at = text.find("object " + name + ":");
    if (at == std::string::npos) return {};
    return text.substr(at, text.find("\n  end", at) - at);
  }

  std::unique_ptr<TForm> form;
  std::unique_ptr<TForm> copy;
};

TEST_F(ScannerStreamTest, PublishedInDeclaredOrder) {
  const std::vector<std::string> scanner = Names("TZyScanner");
  const std::vector<std::string> scannerOwn = {"Active",      "Direction",   "TimeInterval", "Position",
                                               "OnChange",    "Leds",        "LedStyle",     "Spacing",
                                               "PlainColors", "Palette",     "Transparent",  "Align",
                                               "Anchors",     "Constraints", "Color"};
  EXPECT_NE(std::search(scanner.begin(), scanner.end(), scannerOwn.begin(), scannerOwn.end()), scanner.end());
  EXPECT_EQ(scanner.back(), "OnStartDrag");

  const std::vector<std::string> indicator = Names("TZyIndicator");
  const std::vector<std::string> indicatorOwn = {"Max",        "Min",         "Position",    "LedsLow",
                                                 "LedsMedium", "LedsHigh",    "OnChange",    "LedStyle",
                                                 "Spacing",    "PlainColors", "Transparent", "Align"};
  EXPECT_NE(std::search(indicator.begin(), indicator.end(), indicatorOwn.begin(), indicatorOwn.end()),
            indicator.end());
  for (const char* hidden : {"Leds", "Palette"})
    EXPECT_EQ(std::find(indicator.begin(), indicator.end(), hidden), indicator.end()) << hidden;
}

// Position is written before Leds and SetLeds puts it out; the loaded
// scanner still shows the stored LED. Position 0 is stored, -1 is not.
TEST_F(ScannerStreamTest, PositionBeforeLedsLoadsAsStored) {
  auto* s1 = Add<TZyScanner>("Scanner1", 10);
  s1->SetLeds(12);
  s1->SetPosition(9);
  auto* s2 = Add<TZyScanner>("Scanner2", 30);
  s2->SetPosition(0);
  Add<TZyScanner>("Scanner3", 50);
  auto* s4 = Add<TZyScanner>("Scanner4", 70);
  s4->SetLeds(3);
  s4->SetPosition(2);
  s4->SetDirection(sdRightLeft);
  s4->SetTimeInterval(40);
  s4->SetLedStyle(lsLowered);
  s4->SetSpacing(0);
  s4->SetPlainColors(true);
  s4->SetTransparent(false);
  s4->Palette()->SetLow(clNavy);
  s4->Palette()->SetHigh(clAqua);

  const std::string text = RoundTrip();
  const std::string b1 = Block(text, "Scanner1");
  ASSERT_NE(b1.find("Position = 9"), std::string::npos) << text;
  EXPECT_LT(b1.find("Position = 9"), b1.find("Leds = 12")) << b1;
  EXPECT_NE(Block(text, "Scanner2").find("Position = 0"), std::string::npos) << text;
  const std::string b3 = Block(text, "Scanner3");
  for (const char* name : {"Active", "Direction", "TimeInterval", "Position", "Leds", "LedStyle", "Spacing",
                           "PlainColors", "Palette", "Transparent"})
    EXPECT_EQ(b3.find(name), std::string::npos) << name << " in\n" << b3;

  auto* c1 = Copied<TZyScanner>("Scanner1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->Leds(), 12);
  EXPECT_EQ(c1->Position(), 9);
  EXPECT_EQ(Lit(c1), ".........#..");
  auto* c2 = Copied<TZyScanner>("Scanner2");
  EXPECT_EQ(c2->Position(), 0);
  EXPECT_EQ(Lit(c2), "#......");
  EXPECT_EQ(Copied<TZyScanner>("Scanner3")->Position(), -1);
  auto* c4 = Copied<TZyScanner>("Scanner4");
  EXPECT_EQ(Lit(c4), "..#");
  EXPECT_EQ(c4->Direction(), sdRightLeft);
  EXPECT_EQ(c4->TimeInterval(), 40);
  EXPECT_EQ(c4->LedStyle(), lsLowered);
  EXPECT_EQ(c4->Spacing(), 0);
  EXPECT_TRUE(c4->PlainColors());
  EXPECT_FALSE(c4->Transparent());
  EXPECT_TRUE(c4->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(c4->Palette()->Low(), clNavy);
  EXPECT_EQ(c4->Palette()->High(), clAqua);
  EXPECT_EQ(c4->GetItem(0)->OffColor(), clNavy);
}

// A stored Position beyond the stored count is clamped into it; the
// loading does not fire OnChange for restoring the stored state.
TEST_F(ScannerStreamTest, LoadedPositionIsClampedIntoStoredCount) {
  const std::string text =
      "object Form1: TForm\n"
      "  object Scanner1: TZyScanner\n"
      "    Position = 30\n"
      "    Leds = 5\n"
      "  end\n"
      "end\n";
  copy.reset(dynamic_cast<TForm*>(ReadComponentText(text, nullptr)));
  auto* c = Copied<TZyScanner>("Scanner1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Position(), 4);
  EXPECT_EQ(Lit(c), "....#");
}

// A scanner stored with Active True steps at run time at once.
TEST_F(ScannerStreamTest, StoredActiveScannerRuns) {
  auto* s = Add<TZyScanner>("Scanner1", 10);
  s->SetDirection(sdLeftRight);
  s->SetActive(true);
  RoundTrip();
  auto* c = Copied<TZyScanner>("Scanner1");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Active());
  EXPECT_TRUE(c->Timer()->Enabled());
  Application()->AdvanceClock(300);
  EXPECT_EQ(c->Position(), 2);
}

// Max is applied before Min: a stored range below the default Min would be
// refused by SetMax; the loaded indicator has the stored range and level.
TEST_F(ScannerStreamTest, IndicatorRangeAndPositionLoadAsStored) {
  auto* i1 = Add<TZyIndicator>("Indicator1", 10);
  i1->SetMin(-200);
  i1->SetMax(-100);
  i1->SetPosition(-120);
  auto* i2 = Add<TZyIndicator>("Indicator2", 30);
  i2->SetMax(1000);
  i2->SetMin(500);
  i2->SetPosition(900);
  i2->SetLedsLow(5);
  i2->SetLedsHigh(3);
  i2->SetLedStyle(lsFlat);
  Add<TZyIndicator>("Indicator3", 50);

  const std::string text = RoundTrip();
  const std::string b3 = Block(text, "Indicator3");
  for (const char* name : {"Max", "Min", "Position", "LedsLow", "LedsMedium", "LedsHigh", "Leds", "Palette",
                           "LedStyle", "Spacing", "Transparent"})
    EXPECT_EQ(b3.find(name), std::string::npos) << name << " in\n" << b3;

  auto* c1 = Copied<TZyIndicator>("Indicator1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->Min(), -200);
  EXPECT_EQ(c1->Max(), -100);
  EXPECT_EQ(c1->Position(), -120);
  EXPECT_EQ(Lit(c1), "#####..");  // 80 % of 7 LEDs
  auto* c2 = Copied<TZyIndicator>("Indicator2");
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->Min(), 500);
  EXPECT_EQ(c2->Max(), 1000);
  EXPECT_EQ(c2->Position(), 900);
  EXPECT_EQ(c2->GetCount(), 10);
  EXPECT_EQ(Lit(c2), "########..");  // 80 % of 10 LEDs
  EXPECT_EQ(c2->LedStyle(), lsFlat);
}

}  // namespace
}  // namespace zuvovez
