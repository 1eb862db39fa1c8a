// The digital clock on a headless form with the virtual clock: its layout,
// the real-time and stopwatch sources, ticks and repaints, the custom type,
// design state, loading and stored forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/displays/LcdTestSupport.h"
#include "tests/support/FaceTestSupport.h"
#include "zuvovez/displays/ZyLcd.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

using testing::TGlyphReader;

constexpr int kLeft = 10;
constexpr int kTop = 20;

// Counts its paints, so that a test sees when the clock repainted.
class TCountingClock : public TZyClock {
 public:
  using TZyClock::TZyClock;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    TZyClock::Paint();
  }
};

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = &UseHeadless();
    ws->SetTimeOfDay(10, 42, 7);
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 80);
    form->SetColor(clWhite);
    clock = new TCountingClock(form.get());
    clock->SetParent(form.get());
    clock->SetLeft(kLeft);
    clock->SetTop(kTop);
    form->Show();
    form->PaintPending();
  }
  void TearDown() override { form.reset(); }

  // The time the clock shows, read back from the pixels: "HH:MM" or
  // "HH:MM:SS", '?' for a position that holds no digit glyph.
  std::string Shown(const TGlyphReader& reader = TGlyphReader("NUM13x24")) {
    form->PaintPending();
    const int gw = reader.Width(), sp = clock->Spacing();
    const int sw = Separator().Width();
    const int n = clock->ShowSeconds() ? 3 : 2;
    const int w = 2 * n * gw + (n - 1) * sw + (3 * n - 2) * sp;
    int x = kLeft + (clock->Width() - w) / 2;
    const int y = kTop + (clock->Height() - reader.Height()) / 2;
    std::string out;
    for (int group = 0; group < n; ++group) {
      if (group > 0) {
        out += ':';
        x += sw + sp;
      }
      for (int i = 0; i < 2; ++i, x += gw + sp) {
        const int g = reader.At(form->Buffer(), x, y);
        out += g >= 0 && g <= 9 ? static_cast<char>('0' + g) : '?';
      }
    }
    return out;
  }
  TBitmap& Separator() {
    static const char* const names[] = {"CLOCKSEP1", "CLOCKSEP2", "CLOCKSEP3", "CLOCKSEP4", "CLOCKSEP5"};
    separator.LoadFromResourceName(names[clock->Style()]);
    return separator;
  }
  TColor At(int x, int y) { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }

  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TForm> form;
  TCountingClock* clock = nullptr;
  TBitmap separator;
};

TEST_F(ClockTest, ConstructionDefaults) {
  EXPECT_EQ(clock->Width(), 140);
  EXPECT_EQ(clock->Height(), 26);
  EXPECT_EQ(clock->Color(), clBlack);
  EXPECT_EQ(clock->ClockType(), ctRealTime);
  EXPECT_FALSE(clock->Active());
  EXPECT_FALSE(clock->ShowSeconds());
  EXPECT_EQ(clock->Hours(), 0);
  EXPECT_EQ(clock->Minutes(), 0);
  EXPECT_EQ(clock->Seconds(), 0);
  EXPECT_EQ(clock->Spacing(), 2);
  EXPECT_EQ(clock->Style(), ns13x24);
  ASSERT_NE(clock->Timer(), nullptr);
  EXPECT_FALSE(clock->Timer()->Enabled());
  EXPECT_EQ(clock->Timer()->Interval(), 1000);
  EXPECT_EQ(clock->Timer()->Owner(), clock);
  EXPECT_EQ(Shown(), "00:00");
}

// HH:MM: W = 4 x 13 + 6 + 4 x 2 = 66, so a 140-wide clock starts at X = 37;
// HH:MM:SS: W = 6 x 13 + 2 x 6 + 7 x 2 = 104, X = 18.
TEST_F(ClockTest, LayoutOfBothForms) {
  const TGlyphReader reader("NUM13x24");
  clock->SetClockType(ctCustom);
  clock->SetHours(9);
  clock->SetMinutes(5);
  clock->SetSeconds(59);
  form->PaintPending();
  const TBitmap* b = form->Buffer();
  EXPECT_EQ(reader.Row(b, kLeft + 37, kTop + 1, 15, 2), (std::vector<int>{0, 9}));
  EXPECT_EQ(reader.Row(b, kLeft + 75, kTop + 1, 15, 2), (std::vector<int>{0, 5}));
  // The separator at X = 67: its dots at rows 7-8 and 16-17, columns 2-3, lit;
  // its black pixels show the control's Color.
  for (int y : {7, 8, 16, 17}) EXPECT_EQ(At(67 + 2, 1 + y), clLime) << y;
  EXPECT_EQ(At(67, 1), clBlack);
  EXPECT_EQ(At(36, 12), clBlack);
  EXPECT_EQ(At(37 + 66, 12), clBlack);

  clock->SetShowSeconds(true);
  form->PaintPending();
  EXPECT_EQ(reader.Row(b, kLeft + 18, kTop + 1, 15, 2), (std::vector<int>{0, 9}));
  EXPECT_EQ(reader.Row(b, kLeft + 18 + 30 + 8, kTop + 1, 15, 2), (std::vector<int>{0, 5}));
  EXPECT_EQ(reader.Row(b, kLeft + 18 + 60 + 16, kTop + 1, 15, 2), (std::vector<int>{5, 9}));
  EXPECT_EQ(Shown(), "09:05:59");

  // Recoloured separators follow the palette too.
  clock->Palette()->SetHigh(clYellow);
  clock->SetShowSeconds(false);
  form->PaintPending();
  EXPECT_EQ(At(67 + 2, 1 + 7), clYellow);
}

TEST_F(ClockTest, AutoSizeAndStyles) {
  clock->SetAutoSize(true);
  form->PaintPending();
  EXPECT_EQ(clock->Width(), 66);
  EXPECT_EQ(clock->Height(), 24);
  clock->SetShowSeconds(true);
  form->PaintPending();
  EXPECT_EQ(clock->Width(), 104);
  clock->SetAutoSize(false);
  clock->SetWidth(140);
  clock->SetHeight(26);

  clock->SetClockType(ctCustom);
  clock->SetHours(23);
  clock->SetMinutes(59);
  clock->SetSeconds(1);
  const char* strips[] = {"NUM13x24", "NUM11x20", "NUM7x13", "NUM12x17", "NUM5x7"};
  for (int s = ns13x24; s <= ns5x7; ++s) {
    clock->SetStyle(static_cast<TZyNumStyle>(s));
    EXPECT_EQ(Shown(TGlyphReader(strips[s])), "23:59:01") << strips[s];
  }
}

TEST_F(ClockTest, RealTimeTicksOncePerSecondAndRepaintsPerMinute) {
  std::vector<int> ticks;
  clock->OnClockTick = [&](TObject* sender, std::uint16_t seconds) {
    EXPECT_EQ(sender, clock);
    ticks.push_back(seconds);
  };
  clock->SetActive(true);
  EXPECT_TRUE(clock->Timer()->Enabled());
  clock->paints = 0;
  Application()->AdvanceClock(999);
  EXPECT_TRUE(ticks.empty());
  Application()->AdvanceClock(1);  // 10:42:08
  EXPECT_EQ(ticks, (std::vector<int>{8}));
  EXPECT_EQ(clock->Hours(), 10);
  EXPECT_EQ(clock->Minutes(), 42);
  EXPECT_EQ(clock->Seconds(), 8);
  EXPECT_EQ(Shown(), "10:42");
  EXPECT_EQ(clock->paints, 1);

  // Without seconds only a new minute repaints: 51 more ticks, one paint at
  // 10:43:00.
  clock->paints = 0;
  Application()->AdvanceClock(51000);
  EXPECT_EQ(ticks.size(), 52u);
  EXPECT_EQ(ticks.back(), 59);
  EXPECT_EQ(clock->paints, 0);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(ticks.back(), 0);
  EXPECT_EQ(clock->paints, 1);
  EXPECT_EQ(Shown(), "10:43");

  // With seconds every tick repaints.
  clock->SetShowSeconds(true);
  clock->paints = 0;
  Application()->AdvanceClock(3000);
  EXPECT_EQ(clock->paints, 3);
  EXPECT_EQ(Shown(), "10:43:03");

  // The time of day follows the wall clock across midnight.
  ws->SetTimeOfDay(23, 59, 59);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(Shown(), "00:00:00");

  clock->SetActive(false);
  EXPECT_FALSE(clock->Timer()->Enabled());
  const std::size_t n = ticks.size();
  Application()->AdvanceClock(5000);
  EXPECT_EQ(ticks.size(), n);
}

TEST_F(ClockTest, ElapsedCountsFromEachActivation) {
  clock->SetClockType(ctElapsed);
  clock->SetShowSeconds(true);
  clock->SetActive(true);
  Application()->AdvanceClock(65000);
  EXPECT_EQ(Shown(), "00:01:05");
  Application()->AdvanceClock(3600000);
  EXPECT_EQ(Shown(), "01:01:05");

  // Deactivation freezes the display; activation restarts from zero.
  clock->SetActive(false);
  Application()->AdvanceClock(10000);
  EXPECT_EQ(Shown(), "01:01:05");
  clock->SetActive(true);
  Application()->AdvanceClock(2000);
  EXPECT_EQ(Shown(), "00:00:02");

  // 24 hours or more show only the part within the day.
  Application()->AdvanceClock(24 * 3600000);
  EXPECT_EQ(Shown(), "00:00:02");

  // A wall clock set back before the start shows no time, not a negative one.
  ws->SetNow(EncodeDate(2020, 1, 1));
  Application()->AdvanceClock(1000);
  EXPECT_EQ(Shown(), "00:00:00");
}

TEST_F(ClockTest, ClockTypeChangesClearTheTimeOrStopTheClock) {
  clock->SetClockType(ctCustom);
  clock->SetHours(5);
  clock->SetMinutes(0);
  clock->SetSeconds(30);
  EXPECT_EQ(Shown(), "05:00");

  // Switching to real time clears the time; the next tick fills it in and
  // repaints although the minutes are the same 00 as before.
  ws->SetTimeOfDay(10, 0, 30);
  clock->SetClockType(ctRealTime);
  EXPECT_EQ(clock->Hours(), 0);
  EXPECT_EQ(clock->Seconds(), 0);
  EXPECT_EQ(Shown(), "00:00");
  clock->SetActive(true);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(Shown(), "10:00");

  // ctCustom stops an active clock and refuses activation.
  clock->SetClockType(ctCustom);
  EXPECT_FALSE(clock->Active());
  EXPECT_FALSE(clock->Timer()->Enabled());
  clock->SetActive(true);
  EXPECT_FALSE(clock->Active());
  EXPECT_EQ(clock->Hours(), 10);  // the application's time stays

  // Out-of-range times are ignored; the display never shows them.
  clock->SetHours(24);
  clock->SetMinutes(-1);
  clock->SetSeconds(60);
  EXPECT_EQ(clock->Hours(), 10);
  EXPECT_EQ(clock->Minutes(), 0);
  EXPECT_EQ(clock->Seconds(), 31);
}

TEST_F(ClockTest, StyleAndClockTypeOutsideTheirEnumerationsAreIgnored) {
  clock->SetClockType(ctCustom);
  clock->SetHours(12);
  clock->SetMinutes(34);
  clock->SetStyle(static_cast<TZyNumStyle>(6));
  clock->SetClockType(static_cast<TZyClockType>(3));
  EXPECT_EQ(clock->Style(), ns13x24);
  EXPECT_EQ(clock->ClockType(), ctCustom);
  EXPECT_EQ(Shown(), "12:34");
}

TEST_F(ClockTest, NeverTicksWhileDesigning) {
  clock->SetDesigning(true);
  int ticks = 0;
  clock->OnClockTick = [&](TObject*, std::uint16_t) { ++ticks; };
  clock->SetClockType(ctCustom);
  clock->SetHours(7);
  clock->SetClockType(ctElapsed);
  clock->SetHours(7);
  clock->SetMinutes(30);
  clock->SetActive(true);
  EXPECT_TRUE(clock->Active());  // stored for the form file
  EXPECT_FALSE(clock->Timer()->Enabled());
  Application()->AdvanceClock(5000);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(Shown(), "07:30");
}

TEST_F(ClockTest, TickHandlerMayDeleteTheClock) {
  clock->OnClockTick = [this](TObject*, std::uint16_t) {
    delete clock;
    clock = nullptr;
  };
  clock->SetActive(true);
  Application()->AdvanceClock(3000);
  EXPECT_EQ(clock, nullptr);
  EXPECT_EQ(form->ComponentCount(), 0);
}

// An unchanged clock is copied as it was drawn; every property that shows
// draws it afresh.
TEST_F(ClockTest, KeptPictureFollowsEveryPropertyThatShows) {
  using T = testing::TLookChange<TZyClock>;
  testing::ExpectRepaintsLikeANewControl<TZyClock>(
      *form, Bounds(0, 50, 140, 26),
      [](TZyClock& c) {
        c.SetClockType(ctCustom);
        c.SetHours(12);
        c.SetMinutes(34);
        c.SetSeconds(56);
      },
      {
          T{"Hours", [](TZyClock& c) { c.SetHours(7); }},
          T{"Minutes", [](TZyClock& c) { c.SetMinutes(8); }},
          T{"ShowSeconds", [](TZyClock& c) { c.SetShowSeconds(true); }},
          T{"Seconds",
            [](TZyClock& c) {
              c.SetShowSeconds(true);
              c.SetSeconds(9);
            }},
          T{"Style", [](TZyClock& c) { c.SetStyle(ns7x13); }},
          T{"Spacing", [](TZyClock& c) { c.SetSpacing(4); }},
          T{"Palette.High", [](TZyClock& c) { c.Palette()->SetHigh(clRed); }},
          T{"Color", [](TZyClock& c) { c.SetColor(clMaroon); }},
          T{"Width", [](TZyClock& c) { c.SetWidth(150); }},
      });
}

}  // namespace
}  // namespace zuvovez
