// TZyUserLed through its real paths: setters, Paint into the form's buffer
// and injected clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FaceTestSupport.h"
#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyLeds.h"

namespace zuvovez {
namespace {

// These tests drive an LED control on a shown headless form through its setters and injected mouse
// clicks, then compare the pixels in the form's buffer, the events raised and the streamed text
// with expected values. The fixture puts one LED at (10, 10) on a white form, and Art turns its
// area into letters so that whole pictures can be compared. Most checks read the buffer right
// after a setter, without asking for a paint, so they also prove that the setter repainted. The
// streaming test needs no form and works on ownerless components.
class UserLedTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 200, 150, clWhite);
    // The form owns the LED, so this raw pointer holds until TearDown resets the form, unless a
    // test deletes the LED first.
    led = Place(new TZyUserLed(form.get()), 10, 10);
  }
  // The LED's whole area as text: k outline, h/d bevel highlight/shadow,
  // g/l palette Low/High, w the form behind.
  std::string Art() {
    // The buffer holds plain RGB, so the system colours go through ColorToRGB to match. The
    // palette entries are read at each call and follow later changes. The colours are map keys, so
    // two equal ones would share a single letter.
    return testing::Dump(*form->Buffer()->Canvas(), Bounds(10, 10, led->Width(), led->Height()),
                         {{clBlack, 'k'},
                          {ColorToRGB(clBtnHighlight), 'h'},
                          {ColorToRGB(clBtnShadow), 'd'},
                          {led->Palette()->Low(), 'g'},
                          {led->Palette()->High(), 'l'},
                          {clWhite, 'w'}});
  }

  TZyUserLed* led = nullptr;
};

TEST_F(UserLedTest, DefaultsOutlineRaisedRingAndLowInside) {
  EXPECT_EQ(led->Width(), 20);
  EXPECT_EQ(led->Height(), 10);
  EXPECT_EQ(led->OutlineColor(), clBlack);
  EXPECT_EQ(led->OutlineWidth(), 1);
  EXPECT_EQ(led->Palette()->Low(), clGreen);
  EXPECT_EQ(led->Palette()->High(), clLime);
  EXPECT_EQ(led->Bevel()->OuterStyle(), bsRaised);
  EXPECT_EQ(led->Bevel()->InnerStyle(), bsNone);
  EXPECT_EQ(led->Bevel()->InnerHighlight(), clLime);
  EXPECT_EQ(led->Bevel()->InnerShadow(), clGreen);
  EXPECT_EQ(led->Bevel()->BorderWidth(), 0);
  const TControlStyle style = led->ControlStyle();
  EXPECT_TRUE(style.Contains(csOpaque) && style.Contains(csReplicatable));
  EXPECT_FALSE(style.Contains(csSetCaption) || style.Contains(csDoubleClicks));

  // One outline and one bevel pixel on each side leave 20 - 4 = 16 body columns and 10 - 4 = 6
  // body rows. In the picture below, the shadow takes both the top right and the bottom left
  // corner of the raised ring.
  const std::string inner = "khggggggggggggggggdk\n";
  EXPECT_EQ(Art(),
            "kkkkkkkkkkkkkkkkkkkk\n"
            "khhhhhhhhhhhhhhhhhdk\n" +
                inner + inner + inner + inner + inner + inner +
                "kddddddddddddddddddk\n"
                "kkkkkkkkkkkkkkkkkkkk\n");

  int changes = 0;
  led->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, led);
    ++changes;
  };
  led->SetActive(true);
  EXPECT_EQ(changes, 1);
  // The body is the LED's area inset by 2: x from 12 to 28 and y from 12 to 18, with right and
  // bottom exclusive.
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), TRect(12, 12, 28, 18), clLime), 16 * 6);
  // With the counters cleared, a zero below shows that setting the same value again paints
  // nothing, besides raising no event.
  form->ResetPaintStats();
  led->SetActive(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form->PaintStats().ControlPaints, 0u);
}

TEST_F(UserLedTest, NoOutlineAndNoBevelFillsEverything) {
  led->Bevel()->SetOuterStyle(bsNone);
  // A negative width draws like 0: no ring, so all 20 * 10 = 200 pixels are body.
  for (int width : {0, -3}) {
    led->SetOutlineWidth(width);
    EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), Bounds(10, 10, 20, 10), clGreen), 200) << width;
  }
  // The flat border still counts when it has a width.
  led->Bevel()->SetBorderWidth(2);
  // The outline width is still -3 here, so the border alone takes 2 pixels from each side and
  // leaves 16 by 6.
  led->Bevel()->SetBorderColor(clRed);
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), Bounds(10, 10, 20, 10), clGreen), 16 * 6);
  EXPECT_EQ(form->Buffer()->GetPixelColor(11, 11), clRed);
}

TEST_F(UserLedTest, SubObjectsAndOutlineRepaintAtOnce) {
  led->SetOutlineColor(clNavy);
  led->SetOutlineWidth(2);
  led->Palette()->SetLow(clPurple);
  led->Bevel()->SetOuterStyle(bsLowered);
  // Nothing is left pending, so the pixels below come from paints made inside the setters. From
  // the corner at 10, the outline covers 10 and 11, the bevel 12, and the body starts at 13.
  EXPECT_FALSE(form->HasPendingPaint());
  EXPECT_EQ(form->Buffer()->GetPixelColor(11, 11), clNavy);                   // second outline ring
  EXPECT_EQ(form->Buffer()->GetPixelColor(12, 12), ColorToRGB(clBtnShadow));  // lowered: shadow on top
  EXPECT_EQ(form->Buffer()->GetPixelColor(13, 13), clPurple);

  // Assigning another bevel copies its values into the owned one.
  TZyBevel flat;
  flat.SetOuterStyle(bsNone);
  // A plain bevel has a lowered inner ring by default, which would cover the pixel checked at (12,
  // 12).
  flat.SetInnerStyle(bsNone);
  // The bevel assigned is a local that dies before the form does, so the LED must keep its own
  // object and not the pointer.
  TZyBevel* owned = led->Bevel();
  led->SetBevel(&flat);
  EXPECT_EQ(led->Bevel(), owned);
  EXPECT_EQ(form->Buffer()->GetPixelColor(12, 12), clPurple);
}

TEST_F(UserLedTest, DoubleClickIsTwoClicks) {
  int clicks = 0, doubles = 0;
  led->OnClick = [&](TObject*) { ++clicks; };
  led->OnDblClick = [&](TObject*) { ++doubles; };
  // The point is in screen coordinates: less the form's 100 and the LED's 10, it lies at (5, 5)
  // inside the LED. The clicks are counted after ProcessMessages has run.
  ws->DoubleClick({115, 115});
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubles, 0);
}

TEST_F(UserLedTest, HandlerMayDeleteTheLed) {
  // The LED is destroyed while its own SetActive is still running, so nothing after the event
  // there may touch it. The fixture's led pointer dangles from then on.
  led->OnChange = [](TObject* sender) { delete static_cast<TZyUserLed*>(sender); };
  led->SetActive(true);
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST(UserLedStreamTest, PaletteAndBevelRoundTrip) {
  // A stored form applies the properties in this order.
  std::vector<std::string> names;
  for (const TPropInfo& p : GetClass("TZyUserLed").Properties()) names.push_back(p.Name);
  const std::vector<std::string> own = {"Bevel",        "Palette",      "Active",
                                        "OutlineColor", "OutlineWidth", "OnChange"};
  // The search wants these names as one unbroken run in this order; inherited properties may come
  // before or after it.
  EXPECT_NE(std::search(names.begin(), names.end(), own.begin(), own.end()), names.end());

  TZyUserLed plain(nullptr);
  plain.SetName("UserLed1");
  // Properties at their default values are left out of the text, so none of these names may
  // appear.
  const std::string defaults = WriteComponentText(&plain);
  for (const char* name : {"Active", "Palette", "OutlineColor", "OutlineWidth", "Bevel"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  TZyUserLed led(nullptr);
  led.SetName("UserLed1");
  led.Palette()->SetHigh(clRed);
  led.Bevel()->SetOuterStyle(bsLowered);
  led.Bevel()->SetBorderWidth(2);
  led.SetActive(true);
  led.SetOutlineColor(clNavy);
  led.SetOutlineWidth(0);
  const std::string text = WriteComponentText(&led);
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZyUserLed*>(back.get());
  ASSERT_NE(copy, nullptr);
  // Low was never changed, so the value comes from the new LED's constructor and not from the
  // text. The same goes for the inner style and highlight below.
  EXPECT_EQ(copy->Palette()->Low(), clGreen);
  EXPECT_EQ(copy->Palette()->High(), clRed);
  EXPECT_EQ(copy->Bevel()->OuterStyle(), bsLowered);
  EXPECT_EQ(copy->Bevel()->InnerStyle(), bsNone);
  EXPECT_EQ(copy->Bevel()->InnerHighlight(), clLime);
  EXPECT_EQ(copy->Bevel()->BorderWidth(), 2);
  EXPECT_TRUE(copy->Active());
  EXPECT_EQ(copy->OutlineColor(), clNavy);
  EXPECT_EQ(copy->OutlineWidth(), 0);
  // Writing the copy again must give the same text, which also catches a stored property that has
  // no check of its own above.
  EXPECT_EQ(WriteComponentText(copy), text);

  // The plain bevel's inner defaults differ from the user LED's; set back to
  // them, they are stored and come back.
  led.Bevel()->SetInnerStyle(bsLowered);
  led.Bevel()->SetInnerHighlight(clBtnHighlight);
  // The reset deletes the earlier component, so copy is invalid until it is assigned again.
  back.reset(ReadComponentText(WriteComponentText(&led), nullptr));
  copy = static_cast<TZyUserLed*>(back.get());
  EXPECT_EQ(copy->Bevel()->InnerStyle(), bsLowered);
  EXPECT_EQ(copy->Bevel()->InnerHighlight(), clBtnHighlight);
  EXPECT_EQ(copy->Bevel()->InnerShadow(), clGreen);
}

// User LEDs share their drawn faces; every property that shows must reach
// them. Rings that leave no body are drawn straight on the screen.
TEST_F(UserLedTest, SharedFacesFollowEveryPropertyThatShows) {
  using T = testing::TLookChange<TZyUserLed>;
  // The height of 14 suits the last change in the list: an outline of 6 and a bevel of 1 on both
  // sides use all 14 rows. Each change starts from a new control, so changes don't add up.
  const TRect place = Bounds(60, 60, 24, 14);
  testing::ExpectRepaintsLikeANewControl<TZyUserLed>(
      *form, place, [](TZyUserLed&) {},
      {
          T{"Active", [](TZyUserLed& l) { l.SetActive(true); }},
          T{"Palette.Low", [](TZyUserLed& l) { l.Palette()->SetLow(clNavy); }},
          T{"OutlineColor", [](TZyUserLed& l) { l.SetOutlineColor(clRed); }},
          T{"OutlineWidth", [](TZyUserLed& l) { l.SetOutlineWidth(2); }},
          T{"Bevel.OuterStyle", [](TZyUserLed& l) { l.Bevel()->SetOuterStyle(bsLowered); }},
          T{"Bevel.OuterHighlight", [](TZyUserLed& l) { l.Bevel()->SetOuterHighlight(clYellow); }},
          T{"Bevel.Inner",
            [](TZyUserLed& l) {
              // The inner style is bsNone by default, so a width alone would not show, and the
              // helper demands a visible change.
              l.Bevel()->SetInnerStyle(bsRaised);
              l.Bevel()->SetInnerWidth(2);
            }},
          T{"Bevel.Border",
            [](TZyUserLed& l) {
              // The border is 0 wide by default, so its colour shows only together with a width.
              l.Bevel()->SetBorderWidth(1);
              l.Bevel()->SetBorderColor(clLime);
            }},
          T{"Width", [](TZyUserLed& l) { l.SetWidth(30); }},
          T{"Height", [](TZyUserLed& l) { l.SetHeight(9); }},
          T{"rings fill it", [](TZyUserLed& l) { l.SetOutlineWidth(6); }},
      });
  TSysColorScheme scheme = ClassicSysColors();
  scheme[COLOR_BTNHIGHLIGHT] = clTeal;
  testing::ExpectRepaintsLikeANewControl<TZyUserLed>(*form, place, [](TZyUserLed&) {},
                                                     {T{"system colour scheme", [&](TZyUserLed& l) {
                                                          // The scheme outlives the control it is set through,
                                                          // so this change runs in a list of its own, after
                                                          // the others. The raised ring uses the highlight
                                                          // colour and so turns teal.
                                                          SetSysColors(scheme);
                                                          l.Invalidate();
                                                        }}});
  // The colours are global state, so they are put back for the tests that follow.
  SetSysColors(ClassicSysColors());
}

}  // namespace
}  // namespace zuvovez
