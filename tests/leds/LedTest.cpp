// TZyLed through its real paths: property setters, Paint into the form's
// buffer, captions measured with the default font, injected mouse clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/support/FaceTestSupport.h"
#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyLeds.h"

namespace zuvovez {
namespace {

using testing::CountColor;
using testing::Dump;

// A LED whose strip is a 26 x 13 block per glyph, for the layout example of
// a 13 x 13 glyph; it goes through the same recolouring as the built-in ones.
class TSquareLed : public TZyLed {
 public:
  // A C++ base constructor runs the base LoadBitmaps, so the override loads
  // its own strip once the object is complete.
  explicit TSquareLed(TComponent* owner) : TZyLed(owner) { LoadBitmaps(); }

 protected:
  void LoadBitmaps() override {
    Strip()->SetSize(26, 13);
    Strip()->Canvas()->Brush()->SetColor(clMaroon);
    Strip()->Canvas()->FillRect(TRect(0, 0, 13, 13));
    Strip()->Canvas()->Brush()->SetColor(clRed);
    Strip()->Canvas()->FillRect(TRect(13, 0, 26, 13));
    PaletteToBMP(Strip(), clMaroon, clRed, Palette());
  }
};

class LedTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 200, 150, clWhite);
    led = Place(new TZyLed(form.get()), 10, 10);
  }
  // Pixels of the LED's client area, read from the form's buffer.
  std::string Art(const TRect& r, TColor body, TColor back = clBlack) {
    TRect onForm = r;
    OffsetRect(onForm, 10, 10);
    return Dump(*form->Buffer()->Canvas(), onForm,
                {{back, '.'}, {body, 'o'}, {clSilver, 's'}, {clGray, 'a'}, {clWhite, 'w'}});
  }
  TColor At(int x, int y) { return form->Buffer()->GetPixelColor(10 + x, 10 + y); }
  // The client columns in [left, right) that hold caption (white) pixels.
  // With the glyph's rectangle given, the caption may be antialiased: light
  // greys outside that rectangle count as well.
  std::pair<int, int> CaptionColumns(int width, int height, const TRect& glyph = TRect()) {
    int first = -1, last = -1;
    const bool antialiased = !IsRectEmpty(glyph);
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) {
        const TColor c = At(x, y);
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        const bool lightGrey = r == g && g == b && r >= 128 && !PtInRect(glyph, TPoint(x, y));
        if (c == clWhite || (antialiased && lightGrey)) {
          if (first < 0) first = x;
          last = x;
        }
      }
    return {first, last + 1};
  }
  // The default font must measure "Standby" as 40 x 13 for the worked
  // layout numbers; on a machine with other fonts those tests are skipped.
  // The worked examples measure "Standby" as 40 x 13, as the default face
  // does at its own advances: antialiased. Monochrome text is fitted to the
  // pixel grid and measures 45, so the LED's font is switched to the
  // antialiased quality first.
  bool CaptionIs40x13() {
    led->Font()->SetQuality(fqAntialiased);
    TCanvas* c = form->Buffer()->Canvas();
    c->Font()->Assign(led->Font());
    TRect r(0, 0, 100, 0);
    DrawText(c, "Standby", r, DT_CALCRECT);
    return r.Right == 40 && r.Bottom == 13;
  }
  std::uint64_t Paints() const { return form->PaintStats().ControlPaints; }
  TPoint S(int x, int y) const { return {100 + 10 + x, 100 + 10 + y}; }

  TZyLed* led = nullptr;
};

const char* const kRoundUnlit =
    ".........\n"
    ".........\n"
    "...ooo...\n"
    "..ossoo..\n"
    "..osooo..\n"
    "..ooooo..\n"
    "...ooo...\n"
    ".........\n"
    ".........\n";

TEST_F(LedTest, NewLedIsCentredDotThatLightsAndNotifiesOnce) {
  EXPECT_EQ(led->Width(), 25);
  EXPECT_EQ(led->Height(), 25);
  EXPECT_EQ(led->Color(), clBlack);
  EXPECT_FALSE(led->ParentColor());
  EXPECT_EQ(led->Font()->Color(), clWhite);
  EXPECT_EQ(led->Palette()->Low(), clMaroon);
  EXPECT_EQ(led->Palette()->High(), clRed);
  EXPECT_EQ(led->Spacing(), 5);
  EXPECT_EQ(led->Margin(), -1);
  EXPECT_EQ(led->Layout(), ImageLeft);
  EXPECT_EQ(led->LedType(), ltRounded);
  const TControlStyle style = led->ControlStyle();
  EXPECT_TRUE(style.Contains(csClickEvents) && style.Contains(csOpaque) && style.Contains(csReplicatable));
  EXPECT_FALSE(style.Contains(csSetCaption) || style.Contains(csDoubleClicks));

  // No caption: Spacing counts as 0 and the 9 x 9 glyph is centred.
  EXPECT_EQ(led->GlyphRect(), TRect(8, 8, 17, 17));
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clMaroon), kRoundUnlit);
  EXPECT_EQ(CountColor(*form->Buffer()->Canvas(), TRect(10, 10, 35, 35), clBlack), 25 * 25 - 21);

  int changes = 0;
  led->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, led);
    EXPECT_EQ(At(12, 12), led->Active() ? clRed : clMaroon);  // painted before the notification
    ++changes;
  };
  led->SetActive(true);
  EXPECT_EQ(changes, 1);
  std::string lit = kRoundUnlit;
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clRed), lit);
  EXPECT_EQ(ws->WindowPixel(form->WindowId(), 10 + 12, 10 + 12), ColorToPixel(clRed));  // on screen at once

  // The same value again: no paint, no notification.
  form->ResetPaintStats();
  led->SetActive(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Paints(), 0u);
  led->SetActive(false);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clMaroon), kRoundUnlit);
}

// LEDs share their drawn faces; every property that shows must reach them.
TEST_F(LedTest, SharedFacesFollowEveryPropertyThatShows) {
  TSysColorScheme scheme = ClassicSysColors();
  scheme[COLOR_BTNFACE] = clTeal;
  testing::ExpectRepaintsLikeANewControl<TZyLed>(
      *form, Bounds(60, 10, 25, 25), [](TZyLed&) {},
      {
          {"Active", [](TZyLed& l) { l.SetActive(true); }},
          {"Palette.Low", [](TZyLed& l) { l.Palette()->SetLow(clNavy); }},
          {"Palette.High",
           [](TZyLed& l) {
             l.SetActive(true);
             l.Palette()->SetHigh(clLime);
           }},
          {"LedType", [](TZyLed& l) { l.SetLedType(ltLargeRect); }},
          {"Color", [](TZyLed& l) { l.SetColor(clGray); }},
          {"Width", [](TZyLed& l) { l.SetWidth(31); }},
          {"Height", [](TZyLed& l) { l.SetHeight(12); }},
          {"Margin", [](TZyLed& l) { l.SetMargin(2); }},
          {"Caption", [](TZyLed& l) { l.SetCaption("A"); }},
      });
  // A system colour is drawn as the scheme has it now.
  testing::ExpectRepaintsLikeANewControl<TZyLed>(*form, Bounds(60, 10, 25, 25),
                                                 [](TZyLed& l) { l.SetColor(clBtnFace); },
                                                 {{"system colour scheme", [&](TZyLed& l) {
                                                     SetSysColors(scheme);
                                                     l.Invalidate();
                                                   }}});
  SetSysColors(ClassicSysColors());
}

TEST_F(LedTest, PaletteRecoloursBodyAndKeepsHighlights) {
  int changes = 0;
  led->OnChange = [&](TObject*) { ++changes; };
  led->SetActive(true);
  led->Palette()->SetHigh(clYellow);
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clYellow), kRoundUnlit);  // repainted at once, silver kept
  led->Palette()->SetLow(clNavy);
  led->SetActive(false);
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clNavy), kRoundUnlit);
  EXPECT_EQ(changes, 2);  // only the Active changes notified

  // Assigning another palette copies its colours into the owned one.
  TZyPalette other;
  other.SetLow(clGreen);
  other.SetHigh(clLime);
  TZyPalette* owned = led->Palette();
  led->SetPalette(&other);
  EXPECT_EQ(led->Palette(), owned);
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clGreen), kRoundUnlit);
}

TEST_F(LedTest, HighEqualToUnlitKeyLooksUnlit) {
  led->Palette()->SetLow(clNavy);
  led->Palette()->SetHigh(clMaroon);
  const std::string unlit = Art(TRect(8, 8, 17, 17), clNavy);
  EXPECT_EQ(unlit, kRoundUnlit);
  led->SetActive(true);
  EXPECT_EQ(Art(TRect(8, 8, 17, 17), clNavy), unlit);
}

TEST_F(LedTest, RectangleGlyphsAndTheirHighlights) {
  led->SetColor(clNavy);  // shows where the glyph is transparent
  led->SetLedType(ltRectangle);
  // 10 x 5 glyph centred: ((25 - 10 + 1) div 2, (25 - 5 + 1) div 2) = (8, 10).
  EXPECT_EQ(led->GlyphRect(), TRect(8, 10, 18, 15));
  EXPECT_EQ(Art(TRect(7, 9, 19, 16), clMaroon, clNavy),
            "............\n"
            "............\n"
            "..aaaaaaaa..\n"
            "..aooooooo..\n"
            "..oooooooo..\n"
            "............\n"
            "............\n");
  led->SetActive(true);
  EXPECT_EQ(Art(TRect(8, 10, 18, 15), clRed, clNavy),
            "..........\n"
            ".ssssssss.\n"
            ".sooooooo.\n"
            ".oooooooo.\n"
            "..........\n");

  // The large glyph: 17 x 7 at (4, 9); its white margin is drawn, its black
  // outline shows Color.
  led->SetLedType(ltLargeRect);
  EXPECT_EQ(led->GlyphRect(), TRect(4, 9, 21, 16));
  EXPECT_EQ(Art(TRect(3, 8, 22, 17), clRed, clNavy),
            "...................\n"
            ".wwwwwwwwwwwwwwwww.\n"
            ".w...............w.\n"
            ".w.ooooooooooooo.w.\n"
            ".w.ooooooooooooo.w.\n"
            ".w.ooooooooooooo.w.\n"
            ".w...............w.\n"
            ".wwwwwwwwwwwwwwwww.\n"
            "...................\n");
  // A value outside the enumeration keeps the type.
  led->SetLedType(static_cast<TZyLedType>(7));
  EXPECT_EQ(led->LedType(), ltLargeRect);
}

TEST_F(LedTest, ImageLeftWorkedExample) {
  if (!CaptionIs40x13()) GTEST_SKIP() << "the default font does not measure \"Standby\" as 40 x 13";
  TSquareLed* square = Place(new TSquareLed(form.get()), 10, 10);
  square->Font()->Assign(led->Font());
  led->SetVisible(false);
  square->SetBounds(10, 10, 100, 20);
  square->SetCaption("Standby");
  form->PaintPending();
  // Margin = (100 - (13 + 5 + 40) + 1) div 2 = 21; glyph at (21, 4), text at 39.
  EXPECT_EQ(square->GlyphRect(), TRect(21, 4, 34, 17));
  EXPECT_EQ(square->TextRect(), TRect(39, 4, 79, 17));
  EXPECT_EQ(At(21, 4), clMaroon);
  EXPECT_EQ(At(33, 16), clMaroon);
  EXPECT_EQ(At(20, 4), clBlack);
  EXPECT_EQ(At(34, 16), clBlack);
  const auto [first, last] = CaptionColumns(100, 20, square->GlyphRect());
  EXPECT_GE(first, 39);
  EXPECT_LE(last, 79);

  // Without the caption the glyph is centred alone: (100 - 13 + 1) div 2 = 44.
  square->SetCaption("");
  EXPECT_EQ(square->GlyphRect(), TRect(44, 4, 57, 17));
  EXPECT_EQ(At(44, 4), clMaroon);
  EXPECT_EQ(At(21, 4), clBlack);
  EXPECT_EQ(CaptionColumns(100, 20, square->GlyphRect()).first, -1);

  // Margin and Spacing -1: (100 - 53) div 3 = 15 each.
  square->SetCaption("Standby");
  square->SetSpacing(-1);
  EXPECT_EQ(square->GlyphRect(), TRect(15, 4, 28, 17));
  EXPECT_EQ(square->TextRect(), TRect(43, 4, 83, 17));
}

TEST_F(LedTest, ImageRightThirdsFromTheRightEdge) {
  if (!CaptionIs40x13()) GTEST_SKIP() << "the default font does not measure \"Standby\" as 40 x 13";
  led->SetBounds(10, 10, 100, 20);
  led->SetCaption("Standby");
  led->SetLayout(ImageRight);
  led->SetSpacing(-1);
  // Margin = Spacing = (100 - (9 + 40)) div 3 = 17: glyph at 100 - 17 - 9 = 74,
  // text at 74 - 17 - 40 = 17; vertically (20 - 9 + 1) div 2 = 6 and 4.
  EXPECT_EQ(led->GlyphRect(), TRect(74, 6, 83, 15));
  EXPECT_EQ(led->TextRect(), TRect(17, 4, 57, 17));
  EXPECT_EQ(Art(TRect(74, 6, 83, 15), clMaroon), kRoundUnlit);
  const auto [first, last] = CaptionColumns(100, 20, led->GlyphRect());
  EXPECT_GE(first, 17);
  EXPECT_LE(last, 57);

  // Given values are used as they stand: glyph 3 from the right, text 2 before it.
  led->SetMargin(3);
  led->SetSpacing(2);
  EXPECT_EQ(led->GlyphRect(), TRect(88, 6, 97, 15));
  EXPECT_EQ(led->TextRect(), TRect(46, 4, 86, 17));
}

TEST_F(LedTest, VerticalLayouts) {
  led->SetBounds(10, 10, 60, 60);
  led->SetCaption("On");
  const int th = led->TextRect().Height();
  ASSERT_GT(th, 0);
  // Glyph above: the group of 9 + 5 + th is centred vertically.
  led->SetLayout(ImageTop);
  const int top = (60 - (9 + 5 + th) + 1) / 2;
  EXPECT_EQ(led->GlyphRect(), TRect(26, top, 35, top + 9));
  EXPECT_EQ(led->TextRect().Top, top + 9 + 5);
  led->SetLayout(ImageBottom);
  EXPECT_EQ(led->GlyphRect(), TRect(26, 60 - top - 9, 35, 60 - top));
  EXPECT_EQ(led->TextRect().Bottom, 60 - top - 9 - 5);
  EXPECT_EQ(At(30, 60 - top - 5), clMaroon);
}

TEST_F(LedTest, CaptionChangeRepaintsAtOnce) {
  led->SetBounds(10, 10, 80, 25);
  form->PaintPending();
  EXPECT_EQ(led->GlyphRect().Left, 36);
  led->SetCaption("Mains");
  // Painted by the text change itself, with no idle pass in between.
  EXPECT_FALSE(form->HasPendingPaint());
  EXPECT_LT(led->GlyphRect().Left, 36);
  EXPECT_EQ(At(36 + 4, 12), clBlack);
  EXPECT_GT(CaptionColumns(80, 25).first, led->GlyphRect().Right);
  // The font colour is the caption's colour.
  led->Font()->SetColor(clYellow);
  form->PaintPending();
  EXPECT_EQ(CaptionColumns(80, 25).first, -1);
  EXPECT_GT(CountColor(*form->Buffer()->Canvas(), TRect(10, 10, 90, 35), clYellow), 10);
}

TEST_F(LedTest, DegenerateSizesDrawWhatFits) {
  // A glyph larger than the control overhangs: negative position, clipped copy.
  led->SetBounds(10, 10, 5, 5);
  form->PaintPending();
  EXPECT_EQ(led->GlyphRect(), TRect(-1, -1, 8, 8));  // (5 - 9 + 1) div 2 truncates to -1
  EXPECT_EQ(At(2, 1), clMaroon);                     // glyph pixel (3, 2), the top of the dot
  EXPECT_EQ(At(5, 0), clWhite);                      // nothing drawn beyond the control
  // An empty control paints nothing and does not fail.
  led->SetBounds(10, 10, 0, 0);
  led->SetCaption("Lamp");
  form->PaintPending();
  led->SetActive(true);
  EXPECT_EQ(At(0, 0), clWhite);

  // Margins at the ends of the integer range put the glyph far outside; its
  // rectangle keeps its corners in order instead of wrapping around.
  led->SetBounds(10, 10, 25, 25);
  struct Case {
    int margin;
    TZyImageTextLayout layout;
  } cases[] = {{2147483647, ImageLeft},
               {2147483647, ImageTop},
               {-2147483647 - 1, ImageRight},
               {-2147483647 - 1, ImageBottom}};
  for (const Case& c : cases) {
    led->SetLayout(c.layout);
    led->SetMargin(c.margin);
    form->PaintPending();
    const TRect g = led->GlyphRect();
    EXPECT_LE(g.Left, g.Right) << c.margin << " " << c.layout;
    EXPECT_LE(g.Top, g.Bottom) << c.margin << " " << c.layout;
    EXPECT_EQ(CountColor(*form->Buffer()->Canvas(), TRect(10, 10, 35, 35), clBlack), 25 * 25)
        << c.margin << " " << c.layout;
  }
}

TEST_F(LedTest, DoubleClickIsTwoClicks) {
  int clicks = 0, doubles = 0;
  led->OnClick = [&](TObject*) { ++clicks; };
  led->OnDblClick = [&](TObject*) { ++doubles; };
  ws->DoubleClick(S(12, 12));
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubles, 0);
}

TEST_F(LedTest, HandlerMayChangeTheLed) {
  // A handler that switches the LED back and changes its type: the nested
  // change notifies once more and the last state is the one painted.
  int changes = 0;
  led->OnChange = [&](TObject*) {
    ++changes;
    if (led->Active()) {
      led->SetLedType(ltLargeRect);
      led->SetActive(false);
    }
  };
  led->SetActive(true);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(led->Active());
  EXPECT_EQ(At(6, 11), clMaroon);  // inside the large glyph's body, unlit
}

TEST_F(LedTest, HandlerMayDeleteTheLed) {
  led->OnChange = [&](TObject* sender) { delete static_cast<TZyLed*>(sender); };
  led->SetActive(true);
  led = nullptr;
  EXPECT_EQ(form->ControlCount(), 0);
  form->PaintPending();
  EXPECT_EQ(At(12, 12), clWhite);
}

TEST_F(LedTest, NameDoesNotBecomeCaption) {
  led->SetName("Led1");
  EXPECT_EQ(led->Caption(), "");
}

TEST(LedStreamTest, DefaultsAreNotWrittenAndChangesRoundTrip) {
  const TClassInfo& info = GetClass("TZyLed");
  std::vector<std::string> own;
  for (const TPropInfo& p : info.Properties()) own.push_back(p.Name);
  const std::vector<std::string> first = {"Active", "Palette", "LedType", "Layout",
                                          "Margin", "Spacing", "OnChange"};
  ASSERT_GE(own.size(), first.size());
  auto at = std::search(own.begin(), own.end(), first.begin(), first.end());
  EXPECT_NE(at, own.end()) << "own properties in declared order";

  TZyLed plain(nullptr);
  plain.SetName("Led1");
  const std::string defaults = WriteComponentText(&plain);
  for (const char* name :
       {"Active", "Palette", "LedType", "Layout", "Margin", "Spacing", "\n  Color =", "ParentColor"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  TZyLed led(nullptr);
  led.SetName("Led1");
  led.SetActive(true);
  led.Palette()->SetLow(clNavy);
  led.Palette()->SetHigh(clYellow);
  led.SetLedType(ltLargeRect);
  led.SetLayout(ImageBottom);
  led.SetMargin(2);
  led.SetSpacing(-1);
  led.SetCaption("Mains");
  led.SetColor(clGray);
  const std::string text = WriteComponentText(&led);
  EXPECT_NE(text.find("Palette.High = clYellow"), std::string::npos) << text;
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZyLed*>(back.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Active());
  EXPECT_EQ(copy->Palette()->Low(), clNavy);
  EXPECT_EQ(copy->Palette()->High(), clYellow);
  EXPECT_EQ(copy->LedType(), ltLargeRect);
  EXPECT_EQ(copy->Layout(), ImageBottom);
  EXPECT_EQ(copy->Margin(), 2);
  EXPECT_EQ(copy->Spacing(), -1);
  EXPECT_EQ(copy->Caption(), "Mains");
  EXPECT_EQ(copy->Color(), clGray);
  EXPECT_EQ(WriteComponentText(copy), text);

  // Colours equal to the plain palette's defaults are stored too, so they
  // come back instead of the LED's maroon and red.
  led.Palette()->SetLow(clGreen);
  led.Palette()->SetHigh(clLime);
  back.reset(ReadComponentText(WriteComponentText(&led), nullptr));
  EXPECT_EQ(static_cast<TZyLed*>(back.get())->Palette()->Low(), clGreen);
  EXPECT_EQ(static_cast<TZyLed*>(back.get())->Palette()->High(), clLime);
}

}  // namespace
}  // namespace zuvovez
