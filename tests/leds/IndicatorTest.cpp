// The level indicator on a headless form: lit counts per zone read from the
// screen, clamping and range rules, zone changes that rebuild the row, empty
// rows and OnChange handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FaceTestSupport.h"
#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/leds/ZyIndicator.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 20;

class IndicatorTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 300, 60, clWhite);
    indicator = Place(new TZyIndicator(form.get()), kLeft, kTop);
  }

  TColor OnScreen(int x, int y) const {
    return PixelToColor(ws->WindowPixel(form->WindowId(), kLeft + x, kTop + y));
  }
  // Each LED as the screen shows it, by the colour of its inner frame's top
  // row: lit 'G' lime, 'Y' yellow, 'R' red; unlit 'g' green, 'y' olive,
  // 'r' maroon; '?' anything else.
  std::string Shown() {
    form->PaintPending();
    std::string out;
    for (int i = 0; i < indicator->GetCount(); ++i) {
      const TRect r = indicator->LedRect(i);
      const TColor c = OnScreen((r.Left + r.Right) / 2, 1);
      out += c == clLime     ? 'G'
             : c == clYellow ? 'Y'
             : c == clRed    ? 'R'
             : c == clGreen  ? 'g'
             : c == clOlive  ? 'y'
             : c == clMaroon ? 'r'
                             : '?';
    }
    return out;
  }
  int LitCount() const {
    int n = 0;
    for (int i = 0; i < indicator->GetCount(); ++i) n += indicator->GetItem(i)->Active();
    return n;
  }

  TZyIndicator* indicator = nullptr;
};

TEST_F(IndicatorTest, DefaultsShowThreeUnlitZones) {
  EXPECT_EQ(indicator->Max(), 100);
  EXPECT_EQ(indicator->Min(), 0);
  EXPECT_EQ(indicator->Position(), 0);
  EXPECT_EQ(indicator->LedsLow(), 3);
  EXPECT_EQ(indicator->LedsMedium(), 2);
  EXPECT_EQ(indicator->LedsHigh(), 2);
  EXPECT_EQ(indicator->Leds(), 7);
  EXPECT_EQ(indicator->Width(), 250);
  EXPECT_EQ(indicator->Height(), 9);
  EXPECT_EQ(Shown(), "gggyyrr");
}

// K = SolveForX(SolveForY(Position - Min, Max - Min), Leds) LEDs lit from
// the left, each in its zone's colour.
TEST_F(IndicatorTest, LitCountsPerZone) {
  struct Case {
    int low, medium, high, min, max, position;
    const char* shown;
  } cases[] = {
      {3, 2, 2, 0, 100, 50, "GGGyyrr"},    {3, 2, 2, 0, 100, 100, "GGGYYRR"},
      {3, 2, 2, 0, 100, 14, "gggyyrr"},    {3, 2, 2, 0, 100, 15, "Gggyyrr"},
      {3, 2, 2, 0, 100, 72, "GGGYYrr"},    {3, 2, 2, 0, 100, 86, "GGGYYRr"},
      {6, 2, 2, 0, 100, 10, "Ggggggyyrr"}, {6, 2, 2, 0, 100, 9, "ggggggyyrr"},
      {2, 1, 1, -50, 50, 0, "GGyr"},       {0, 0, 3, 0, 10, 7, "RRr"},
      {2, 0, 0, 0, 100, 100, "GG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.low << "/" << c.medium << "/" << c.high << " " << c.min << ".."
                                      << c.max << " @" << c.position);
    indicator->SetPosition(0);
    indicator->SetMax(1000);
    indicator->SetMin(c.min);
    indicator->SetMax(c.max);
    indicator->SetLedsLow(c.low);
    indicator->SetLedsMedium(c.medium);
    indicator->SetLedsHigh(c.high);
    indicator->SetPosition(c.position);
    EXPECT_EQ(indicator->Leds(), c.low + c.medium + c.high);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(IndicatorTest, PositionIsClampedAndRangeStaysNonEmpty) {
  std::vector<int> seen;
  indicator->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, indicator);
    seen.push_back(indicator->Position());
  };
  indicator->SetPosition(150);
  EXPECT_EQ(indicator->Position(), 100);
  EXPECT_EQ(indicator->GetPercentDone(), 100);
  indicator->SetPosition(-3);
  EXPECT_EQ(indicator->Position(), 0);
  indicator->SetPosition(0);  // equal: nothing
  EXPECT_EQ(seen, (std::vector<int>{100, 0}));

  // Min not below Max and Max not above Min are refused.
  indicator->SetMin(100);
  EXPECT_EQ(indicator->Min(), 0);
  indicator->SetMax(0);
  EXPECT_EQ(indicator->Max(), 100);

  // New bounds clamp Position and relight the LEDs, without OnChange.
  indicator->SetPosition(80);
  seen.clear();
  indicator->SetMax(60);
  EXPECT_EQ(indicator->Position(), 60);
  EXPECT_EQ(Shown(), "GGGYYRR");
  indicator->SetMin(20);
  EXPECT_EQ(indicator->GetPercentDone(), 100);
  indicator->SetMax(200);
  EXPECT_EQ(indicator->Position(), 60);
  EXPECT_EQ(indicator->GetPercentDone(), 22);  // (60 - 20) * 100 / 180
  EXPECT_EQ(Shown(), "Gggyyrr");
  indicator->SetMin(70);
  EXPECT_EQ(indicator->Position(), 70);
  EXPECT_EQ(Shown(), "gggyyrr");
  EXPECT_TRUE(seen.empty());

  // Far-apart bounds do not overflow the percentage.
  indicator->SetMin(-2147483647 - 1);
  indicator->SetMax(2147483647);
  indicator->SetPosition(0);
  EXPECT_EQ(indicator->GetPercentDone(), 50);
  EXPECT_EQ(Shown(), "GGGyyrr");
}

// A zone change rebuilds the row and keeps showing the same Position, now
// counted over the new number of LEDs; only LEDs whose state or colours
// change are drawn, and nothing goes through Paint.
TEST_F(IndicatorTest, ZoneSizesRebuildTheRow) {
  indicator->SetPosition(50);
  EXPECT_EQ(Shown(), "GGGyyrr");
  indicator->SetLedsLow(4);
  EXPECT_EQ(indicator->GetCount(), 8);
  EXPECT_EQ(LitCount(), 4);
  EXPECT_EQ(Shown(), "GGGGyyrr");
  indicator->SetLedsHigh(1);
  EXPECT_EQ(LitCount(), 3);
  EXPECT_EQ(Shown(), "GGGgyyr");

  form->PaintPending();
  form->ResetPaintStats();
  indicator->SetPosition(72);  // 5 of 7: one more LED, in the yellow zone
  EXPECT_EQ(form->PaintStats().ControlPaints, 0u);
  EXPECT_EQ(Shown(), "GGGGYyr");
}

// A zone sum of 0 or less gives an empty row: nothing lit, nothing drawn.
TEST_F(IndicatorTest, EmptyRowForZeroOrNegativeZones) {
  indicator->SetPosition(100);
  indicator->SetLedsLow(0);
  indicator->SetLedsMedium(0);
  indicator->SetLedsHigh(0);
  EXPECT_EQ(indicator->GetCount(), 0);
  indicator->SetLedsLow(-4);
  indicator->SetLedsHigh(2);
  EXPECT_EQ(indicator->GetCount(), 0);
  indicator->SetPosition(30);
  indicator->SetLedsMedium(2147483647);
  indicator->SetLedsHigh(2147483647);
  EXPECT_EQ(indicator->GetCount(), 0);
  form->Invalidate();
  form->PaintPending();
  for (int x = 0; x < 250; ++x) EXPECT_EQ(OnScreen(x, 4), clWhite) << x;
}

TEST_F(IndicatorTest, PaletteChangeKeepsLitCountAndZoneColours) {
  indicator->SetPosition(86);
  indicator->Palette()->SetHigh(clAqua);
  EXPECT_EQ(LitCount(), 6);
  EXPECT_EQ(Shown(), "GGGYYRr");
}

TEST_F(IndicatorTest, HandlerMayDeleteOrChangeTheIndicator) {
  TComponentRef<TZyIndicator> ref(indicator);
  indicator->OnChange = [](TObject* sender) { delete static_cast<TZyIndicator*>(sender); };
  indicator->SetPosition(40);
  EXPECT_FALSE(ref);
  form->PaintPending();

  auto* other = new TZyIndicator(form.get());
  other->SetBounds(kLeft, kTop, 250, 9);
  other->SetParent(form.get());
  other->OnChange = [](TObject* sender) {
    auto* i = static_cast<TZyIndicator*>(sender);
    i->SetLedsLow(6);
    i->SetPosition(100);
  };
  other->SetPosition(10);
  EXPECT_EQ(other->Position(), 100);
  EXPECT_EQ(other->GetCount(), 10);
  indicator = other;
  EXPECT_EQ(Shown(), "GGGGGGYYRR");
}

// The LEDs share their drawn faces; every property that shows must reach
// them, the system colours of the frames included.
TEST_F(IndicatorTest, SharedFacesFollowEveryPropertyThatShows) {
  using T = testing::TLookChange<TZyIndicator>;
  const TRect place = Bounds(kLeft, 35, 250, 9);
  testing::ExpectRepaintsLikeANewControl<TZyIndicator>(
      *form, place, [](TZyIndicator& i) { i.SetPosition(50); },
      {
          T{"Position", [](TZyIndicator& i) { i.SetPosition(90); }},
          T{"LedStyle lowered", [](TZyIndicator& i) { i.SetLedStyle(lsLowered); }},
          T{"LedStyle none", [](TZyIndicator& i) { i.SetLedStyle(lsNone); }},
          T{"LedStyle flat", [](TZyIndicator& i) { i.SetLedStyle(lsFlat); }},
          T{"PlainColors", [](TZyIndicator& i) { i.SetPlainColors(true); }},
          T{"LedsHigh", [](TZyIndicator& i) { i.SetLedsHigh(4); }},
          T{"Spacing", [](TZyIndicator& i) { i.SetSpacing(5); }},
          T{"Width", [](TZyIndicator& i) { i.SetWidth(200); }},
          T{"Height", [](TZyIndicator& i) { i.SetHeight(12); }},
      });
  TSysColorScheme scheme = ClassicSysColors();
  scheme[COLOR_BTNHIGHLIGHT] = clTeal;
  scheme[COLOR_BTNSHADOW] = clPurple;
  testing::ExpectRepaintsLikeANewControl<TZyIndicator>(*form, place,
                                                       [](TZyIndicator& i) {
                                                         i.SetPosition(100);
                                                         i.SetPlainColors(true);
                                                       },
                                                       {T{"system colour scheme", [&](TZyIndicator& i) {
                                                            SetSysColors(scheme);
                                                            i.Invalidate();
                                                          }}});
  SetSysColors(ClassicSysColors());
}

}  // namespace
}  // namespace zuvovez
