// Stored forms of the LCD number and the digital clock: the published
// tables in declared order, round trips through the form writer and reader
// with the Palette sub-object, the number's Value stored before its bounds,
// and what a clock does when loading ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/displays/ZyLcd.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

// A form holding one number and one clock.
class LcdStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = &UseHeadless();
    ws->SetTimeOfDay(10, 42, 7);
    form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    num = new TZyNum(form.get());
    num->SetName("Num1");
    num->SetParent(form.get());
    clock = new TZyClock(form.get());
    clock->SetName("Clock1");
    clock->SetParent(form.get());
    clock->SetTop(40);
  }
  // Writes the form and reads it back into a new one.
  void RoundTrip() {
    text = WriteComponentText(form.get());
    Read(text);
  }
  void Read(const std::string& source, TReaderOptions options = {}) {
    copy.reset(static_cast<TForm*>(ReadComponentText(source, nullptr, options)));
    numBack = dynamic_cast<TZyNum*>(copy->FindComponent("Num1"));
    clockBack = dynamic_cast<TZyClock*>(copy->FindComponent("Clock1"));
  }

  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TForm> form;
  TZyNum* num = nullptr;
  TZyClock* clock = nullptr;
  std::string text;
  std::unique_ptr<TForm> copy;
  TZyNum* numBack = nullptr;
  TZyClock* clockBack = nullptr;
};

TEST(LcdTables, NumberPublishedInDeclaredOrder) {
  const TClassInfo* info = FindClass("TZyNum");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const TPropInfo& p : info->Properties()) names.push_back(p.Name);
  const std::vector<std::string> own = {"Digits",    "Value",    "Spacing", "Style", "LeadingZero", "Palette",
                                        "Alignment", "AutoSize", "Min",     "Max",   "ZeroBlank",   "Align"};
  // The component's own come first after what the bases publish (Tag, Left, ...).
  const auto first = std::find(names.begin(), names.end(), own.front());
  ASSERT_GE(names.end() - first, static_cast<std::ptrdiff_t>(own.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + own.size()), own);
  const auto visible = std::find(names.begin(), names.end(), "Visible");
  ASSERT_NE(visible, names.end());
  EXPECT_EQ(*(visible + 1), "OnChange");
  EXPECT_EQ(names.back(), "OnStartDrag");
  EXPECT_EQ(info->FindProperty("Style")->Enum->Names,
            (std::vector<std::string>{"ns13x24", "ns11x20", "ns7x13", "ns12x17", "ns5x7"}));
  EXPECT_EQ(info->FindProperty("Max")->DefaultOrd, 9999);
}

TEST(LcdTables, ClockPublishedInDeclaredOrderWithoutTheNumbersOwn) {
  const TClassInfo* info = FindClass("TZyClock");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const TPropInfo& p : info->Properties()) names.push_back(p.Name);
  const std::vector<std::string> own = {"Hours",   "Minutes",     "Seconds",     "ClockType",
                                        "Active",  "ShowSeconds", "OnClockTick", "Palette",
                                        "Spacing", "Style",       "AutoSize",    "Align"};
  // The component's own come first after what the bases publish (Tag, Left, ...).
  const auto first = std::find(names.begin(), names.end(), own.front());
  ASSERT_GE(names.end() - first, static_cast<std::ptrdiff_t>(own.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + own.size()), own);
  for (const char* hidden :
       {"Digits", "Value", "LeadingZero", "Alignment", "Min", "Max", "ZeroBlank", "OnChange"})
    EXPECT_EQ(info->FindProperty(hidden), nullptr) << hidden;
  EXPECT_EQ(info->FindProperty("Hours")->MaxValue, 23);
  EXPECT_EQ(info->FindProperty("Seconds")->MaxValue, 59);
  EXPECT_EQ(names.back(), "OnStartDrag");
}

// A stored form applies Value before Min and Max; each pair loads as stored.
TEST_F(LcdStreamTest, ValueBeforeMinAndMaxLoadsAsStored) {
  struct Case {
    int min, max, value;
  };
  for (const Case& c : {Case{-10, 0, -5}, Case{20000, 30000, 25000}, Case{-30000, -20000, -25000},
                        Case{0, 50, 40}, Case{INT_MIN, INT_MAX, INT_MIN}}) {
    SCOPED_TRACE(c.value);
    // Widen first so that the test's own setters accept the pair.
    num->SetMin(INT_MIN);
    num->SetMax(INT_MAX);
    num->SetMin(c.min);
    num->SetMax(c.max);
    num->SetValue(c.value);
    RoundTrip();
    ASSERT_NE(numBack, nullptr) << text;
    EXPECT_EQ(numBack->Min(), c.min);
    EXPECT_EQ(numBack->Max(), c.max);
    EXPECT_EQ(numBack->Value(), c.value);
  }
  // A Value outside the stored bounds (a hand-edited file) is clamped into them.
  Read(
      "object Form2: TForm\n"
      "  object Num1: TZyNum\n"
      "    Value = -50\n"
      "    Min = -10\n"
      "    Max = 10\n"
      "  end\n"
      "end\n");
  ASSERT_NE(numBack, nullptr);
  EXPECT_EQ(numBack->Value(), -10);
}

// AutoSize is stored before Align, so the size may only be fitted once
// loading has ended: an aligned display keeps its stored size, an unaligned
// one fits its positions.
TEST_F(LcdStreamTest, AutoSizeWaitsForTheStoredAlign) {
  struct Case {
    const char* cls;
    const char* align;
    int width, height;  // -1: the form's client size
  };
  for (const Case& c : {Case{"TZyNum", "alTop", -1, 30}, Case{"TZyNum", "alLeft", 100, -1},
                        Case{"TZyNum", "alNone", 58, 24}, Case{"TZyClock", "alTop", -1, 30},
                        Case{"TZyClock", "alRight", 100, -1}, Case{"TZyClock", "alNone", 66, 24}}) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.align);
    Read(std::string("object Form2: TForm\n"
                     "  Width = 300\n"
                     "  Height = 120\n"
                     "  object Num1: ") +
         c.cls +
         "\n"
         "    Width = 100\n"
         "    Height = 30\n"
         "    AutoSize = True\n"
         "    Align = " +
         c.align +
         "\n"
         "  end\n"
         "end\n");
    const auto* control = dynamic_cast<const TControl*>(copy->FindComponent("Num1"));
    ASSERT_NE(control, nullptr);
    copy->Show();
    copy->PaintPending();
    EXPECT_EQ(control->Width(), c.width < 0 ? copy->ClientWidth() : c.width);
    EXPECT_EQ(control->Height(), c.height < 0 ? copy->ClientHeight() : c.height);
  }
}

TEST_F(LcdStreamTest, RoundTripKeepsPropertiesAndPalettes) {
  num->SetDigits(6);
  num->SetMin(-500);
  num->SetValue(-42);
  num->SetSpacing(3);
  num->SetStyle(ns12x17);
  num->SetLeadingZero(true);
  num->SetAlignment(naRightJustify);
  num->SetZeroBlank(true);
  num->Palette()->SetLow(clMaroon);
  num->Palette()->SetHigh(clRed);
  clock->SetClockType(ctCustom);
  clock->SetHours(12);
  clock->SetMinutes(34);
  clock->SetSeconds(56);
  clock->SetShowSeconds(true);
  clock->SetStyle(ns7x13);
  clock->SetSpacing(1);
  clock->Palette()->SetHigh(clAqua);
  RoundTrip();
  ASSERT_NE(numBack, nullptr) << text;
  ASSERT_NE(clockBack, nullptr) << text;
  EXPECT_NE(text.find("Palette.Low = "), std::string::npos) << text;
  EXPECT_EQ(text.find("Palette.High = clLime"), std::string::npos) << text;
  EXPECT_EQ(text.find("Max ="), std::string::npos) << "defaults are not written\n" << text;
  EXPECT_EQ(numBack->Digits(), 6);
  EXPECT_EQ(numBack->Value(), -42);
  EXPECT_EQ(numBack->Min(), -500);
  EXPECT_EQ(numBack->Spacing(), 3);
  EXPECT_EQ(numBack->Style(), ns12x17);
  EXPECT_EQ(numBack->GlyphWidth(), 12);
  EXPECT_TRUE(numBack->LeadingZero());
  EXPECT_EQ(numBack->Alignment(), naRightJustify);
  EXPECT_TRUE(numBack->ZeroBlank());
  EXPECT_EQ(numBack->Palette()->Low(), clMaroon);
  EXPECT_EQ(numBack->Palette()->High(), clRed);
  EXPECT_EQ(numBack->Color(), clBlack);
  EXPECT_EQ(clockBack->ClockType(), ctCustom);
  EXPECT_EQ(clockBack->Hours(), 12);
  EXPECT_EQ(clockBack->Minutes(), 34);
  EXPECT_EQ(clockBack->Seconds(), 56);
  EXPECT_TRUE(clockBack->ShowSeconds());
  EXPECT_EQ(clockBack->Style(), ns7x13);
  EXPECT_EQ(clockBack->Spacing(), 1);
  EXPECT_EQ(clockBack->Palette()->High(), clAqua);
  EXPECT_EQ(clockBack->Palette()->Low(), clGreen);
  // Written again, the copy gives the same text.
  EXPECT_EQ(WriteComponentText(copy.get()), text);
}

TEST_F(LcdStreamTest, LoadedClockShowsTheTimeAtOnceAndTicksOnce) {
  TEventHandlers handlers;
  int ticks = 0;
  handlers.Add<TZyOnClockTick>("Clock1Tick", [&](TObject*, std::uint16_t) { ++ticks; });
  TReaderOptions options;
  options.Handlers = &handlers;
  // A stopwatch stored inactive has not started: it shows the time of day.
  Read(
      "object Form2: TForm\n"
      "  object Clock1: TZyClock\n"
      "    ClockType = ctElapsed\n"
      "    OnClockTick = Clock1Tick\n"
      "  end\n"
      "end\n",
      options);
  ASSERT_NE(clockBack, nullptr);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(clockBack->Hours(), 10);
  EXPECT_EQ(clockBack->Minutes(), 42);
  EXPECT_FALSE(clockBack->Timer()->Enabled());

  // An active real-time clock runs after loading.
  Read(
      "object Form2: TForm\n"
      "  object Clock1: TZyClock\n"
      "    Active = True\n"
      "    OnClockTick = Clock1Tick\n"
      "  end\n"
      "end\n",
      options);
  ASSERT_NE(clockBack, nullptr);
  EXPECT_TRUE(clockBack->Timer()->Enabled());
  ticks = 0;
  Application()->AdvanceClock(2000);
  EXPECT_EQ(ticks, 2);

  // A custom clock keeps its stored time and does not tick.
  ticks = 0;
  Read(
      "object Form2: TForm\n"
      "  object Clock1: TZyClock\n"
      "    Hours = 8\n"
      "    ClockType = ctCustom\n"
      "    Active = True\n"
      "    OnClockTick = Clock1Tick\n"
      "  end\n"
      "end\n",
      options);
  ASSERT_NE(clockBack, nullptr);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(clockBack->Hours(), 8);
  EXPECT_FALSE(clockBack->Active());

  // Loaded into a form being designed, an active real-time clock keeps its
  // stored time and neither ticks nor starts its timer.
  ticks = 0;
  TForm designed(nullptr);
  designed.SetDesigning(true);
  ReadRootComponentText(&designed,
                        "object Form2: TForm\n"
                        "  object Clock1: TZyClock\n"
                        "    Hours = 8\n"
                        "    Minutes = 15\n"
                        "    Active = True\n"
                        "    OnClockTick = Clock1Tick\n"
                        "  end\n"
                        "end\n",
                        options);
  auto* designedClock = dynamic_cast<TZyClock*>(designed.FindComponent("Clock1"));
  ASSERT_NE(designedClock, nullptr);
  EXPECT_TRUE(designedClock->IsDesigning());
  Application()->AdvanceClock(2000);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(designedClock->Active());
  EXPECT_FALSE(designedClock->Timer()->Enabled());
  EXPECT_EQ(designedClock->Hours(), 8);
  EXPECT_EQ(designedClock->Minutes(), 15);
}

}  // namespace
}  // namespace zuvovez
