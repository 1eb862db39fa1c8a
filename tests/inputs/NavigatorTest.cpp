// TZyMediaButton and TZyNavigator on a shown headless form: the symbols,
// the layout of the bar, the face and glyph up and down, and the press,
// release and Space state machines through injected mouse and keys.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZyNavigator.h"

namespace zuvovez {
namespace {

constexpr int kX = 10, kY = 20;  // where the navigator stands on the form

const char* const kSymbols[] = {"BTPOWER", "BTPLAY", "BTPAUSE", "BTSTOP",   "BTPREV",
                                "BTBACK",  "BTSTEP", "BTNEXT",  "BTRECORD", "BTEJECT"};

class NavigatorTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 400, 120, clTeal);
    nav = new TZyNavigator(form.get());
    nav->OnButtonClick = [this](TObject* sender, TZyButtonType type) {
      EXPECT_EQ(sender, nav);
      clicks.push_back(type);
    };
    Place(nav, kX, kY);
  }
  // A pixel of the form in a button's client coordinates.
  TColor At(TZyMediaButton* b, int x, int y) {
    form->PaintPending();
    const TPoint p = b->FormOrigin();
    return form->Buffer()->GetPixelColor(p.X + x, p.Y + y);
  }
  // The first pixel where button b does not show glyph `name` at (gx, gy)
  // (olive left out), as text; "" when all match.
  std::string GlyphMismatch(TZyMediaButton* b, const std::string& name, int gx, int gy) {
    TBitmap glyph;
    glyph.LoadFromResourceName(name);
    for (int y = 0; y < glyph.Height(); ++y) {
      for (int x = 0; x < glyph.Width(); ++x) {
        const TColor c = glyph.GetPixelColor(x, y);
        if (c != clOlive && At(b, gx + x, gy + y) != c)
          return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    return "";
  }
  void Run() { Application()->ProcessMessages(); }
  void Key(TKey key, bool down) {
    if (down)
      ws->KeyDown(key);
    else
      ws->KeyUp(key);
    Run();
  }

  TZyNavigator* nav = nullptr;
  std::vector<TZyButtonType> clicks;
};

TEST_F(NavigatorTest, SymbolsAreElevenByNineInTwoStates) {
  for (const char* symbol : kSymbols) {
    SCOPED_TRACE(symbol);
    TBitmap en, di;
    en.LoadFromResourceName(std::string("EN_") + symbol);
    di.LoadFromResourceName(std::string("di_") + symbol);  // names are found in any case
    ASSERT_EQ(en.Width(), 11);
    ASSERT_EQ(en.Height(), 9);
    ASSERT_EQ(di.Width(), 11);
    ASSERT_EQ(di.Height(), 9);
    const bool power = std::string(symbol) == "BTPOWER";
    const TColor enBody = power ? clLime : clBlack, diBody = power ? clGreen : clSilver;
    int body = 0, grey = 0, white = 0;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 11; ++x) {
        const TColor a = en.GetPixelColor(x, y), b = di.GetPixelColor(x, y);
        ASSERT_TRUE(a == clOlive || a == enBody || a == clGray || a == clWhite) << x << "," << y;
        // The disabled glyph is the same picture with a silver (green) body.
        ASSERT_EQ(b, a == enBody ? diBody : a) << x << "," << y;
        body += a == enBody;
        grey += a == clGray;
        white += a == clWhite;
      }
    }
    // Engraved: a body with grey and white edges, olive around.
    EXPECT_GE(body, 10);
    EXPECT_GT(grey, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(en.GetPixelColor(0, 0), clOlive);
  }
}

TEST_F(NavigatorTest, DefaultsAndTheLayoutOfTheBar) {
  TZyMediaButton single(nullptr);
  EXPECT_EQ(single.Width(), 40);
  EXPECT_EQ(single.Height(), 15);
  EXPECT_EQ(single.ButtonType(), btPause);
  EXPECT_EQ(single.FocusColor(), clBlue);
  EXPECT_FALSE(single.TabStop());
  EXPECT_TRUE(single.ControlStyle().Contains(csOpaque));
  EXPECT_FALSE(single.ControlStyle().Contains(csSetCaption));

  EXPECT_EQ(nav->Height(), 20);
  EXPECT_FALSE(nav->TabStop());
  EXPECT_FALSE(static_cast<TWinControl*>(nav)->TabStop());
  EXPECT_TRUE(nav->EnabledButtons() == ZyAllButtons());
  EXPECT_TRUE(nav->VisibleButtons() == ZyAllButtons());
  EXPECT_EQ(nav->Bevel()->OuterStyle(), bsLowered);
  EXPECT_EQ(nav->Bevel()->InnerStyle(), bsLowered);
  EXPECT_EQ(nav->ControlCount(), 10);

  struct TCase {
    const char* Name;
    TZyButtonSet Visible;
    int Width, ButtonWidth;
    std::vector<int> Lefts;  // of the visible buttons in type order
  };
  const TCase cases[] = {
      // 340 wide, bevel 2: 336 div 10 = 33, the bar shrinks to 334.
      {"all ten", ZyAllButtons(), 334, 33, {2, 35, 68, 101, 134, 167, 200, 233, 266, 299}},
      // From 334: 330 div 2 = 165, and 2 * 165 + 4 = 334 again.
      {"play and stop", {btPlay, btStop}, 334, 165, {2, 167}},
      {"record alone", {btRecord}, 334, 330, {2}},
      {"three", {btPower, btEject, btNext}, 334, 110, {2, 112, 222}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    nav->SetVisibleButtons(c.Visible);
    EXPECT_EQ(nav->Width(), c.Width);
    EXPECT_EQ(nav->ButtonWidth(), c.ButtonWidth);
    EXPECT_EQ(nav->VisibleButtonCount(), static_cast<int>(c.Lefts.size()));
    std::vector<int> lefts;
    for (int i = btPower; i <= btEject; ++i) {
      TZyMediaButton* b = nav->Button(static_cast<TZyButtonType>(i));
      EXPECT_EQ(b->ButtonType(), i);
      EXPECT_EQ(b->Top(), 2);
      EXPECT_EQ(b->Width(), c.ButtonWidth);
      EXPECT_EQ(b->Height(), 16);
      if (b->Visible())
        lefts.push_back(b->Left());
      else
        EXPECT_EQ(b->Left(), -1000);
    }
    EXPECT_EQ(lefts, c.Lefts);
  }
  // No visible button: the layout is left as it was.
  nav->SetVisibleButtons({});
  EXPECT_EQ(nav->Width(), 334);
  // A wider bevel narrows the cells at once.
  nav->SetVisibleButtons(ZyAllButtons());
  nav->Bevel()->SetBorderWidth(3);
  EXPECT_EQ(nav->ButtonWidth(), 32);  // (334 - 10) div 10
  EXPECT_EQ(nav->Width(), 330);
  EXPECT_EQ(nav->Button(btPlay)->Left(), 37);
  EXPECT_EQ(nav->Button(btPlay)->Height(), 10);
  TRect client = nav->ClientRect();
  nav->AdjustClientRect(client);
  EXPECT_EQ(client, TRect(5, 5, 325, 15));
}

TEST_F(NavigatorTest, TheFaceAndTheGlyphUpAndDown) {
  TZyMediaButton* play = nav->Button(btPlay);
  // A 33 x 16 button: glyph at (11, 4); black outer ring; highlight over
  // shadow inside it; the face runs from highlight down towards shadow.
  EXPECT_EQ(GlyphMismatch(play, "EN_BTPLAY", 11, 4), "");
  EXPECT_EQ(At(play, 0, 0), clBlack);
  EXPECT_EQ(At(play, 32, 15), clBlack);
  EXPECT_EQ(At(play, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(play, 31, 14), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(play, 3, 2), ColorToRGB(clBtnHighlight));
  EXPECT_NE(At(play, 3, 13), At(play, 3, 2));

  MouseDownAt(play, {5, 5});
  Run();
  EXPECT_TRUE(play->Down());
  EXPECT_EQ(GlyphMismatch(play, "EN_BTPLAY", 11, 5), "");
  EXPECT_EQ(At(play, 1, 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(play, 31, 14), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(play, 3, 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(play, 0, 0), clBlack);
  MouseUpAt(play, {5, 5});
  Run();

  // Each symbol on its own button; a disabled one shows its DI glyph.
  nav->SetEnabledButtons(ZyAllButtons() - TZyButtonSet{btRecord});
  for (int i = btPower; i <= btEject; ++i) {
    TZyMediaButton* b = nav->Button(static_cast<TZyButtonType>(i));
    EXPECT_EQ(GlyphMismatch(b, std::string(i == btRecord ? "DI_" : "EN_") + kSymbols[i], 11, 4), "") << i;
  }
  // A lone button at the default 40 x 15 centres the glyph at (15, 3).
  auto* single = new TZyMediaButton(form.get());
  single->SetButtonType(btEject);
  Place(single, 10, 60);
  EXPECT_EQ(GlyphMismatch(single, "EN_BTEJECT", 15, 3), "");
}

TEST_F(NavigatorTest, PressReleaseAndDragSequences) {
  struct TStep {
    char Kind;  // d down, m move, u up
    int X, Y;   // in the stop button's coordinates
    bool DownAfter;
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
    std::vector<TZyButtonType> Clicks;
  };
  const TCase cases[] = {
      {"a click", {{'d', 5, 5, true}, {'u', 5, 5, false}}, {btStop}},
      {"out and released outside", {{'d', 5, 5, true}, {'m', 40, 5, false}, {'u', 40, 5, false}}, {}},
      {"out and back in",
       {{'d', 5, 5, true}, {'m', 5, 30, false}, {'m', 32, 15, true}, {'u', 32, 15, false}},
       {btStop}},
      {"in, out, released outside the bar",
       {{'d', 1, 1, true}, {'m', -200, 5, false}, {'u', -200, 50, false}},
       {}},
  };
  TZyMediaButton* stop = nav->Button(btStop);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    clicks.clear();
    for (const TStep& s : c.Steps) {
      if (s.Kind == 'd') MouseDownAt(stop, {s.X, s.Y});
      if (s.Kind == 'm') MouseMoveAt(stop, {s.X, s.Y});
      if (s.Kind == 'u') MouseUpAt(stop, {s.X, s.Y});
      Run();
      EXPECT_EQ(stop->Down(), s.DownAfter) << s.Kind << " " << s.X << "," << s.Y;
      // The neighbour never reacts to a press that began on stop.
      EXPECT_FALSE(nav->Button(btPrev)->Down());
    }
    EXPECT_FALSE(stop->Tracking());
    EXPECT_EQ(clicks, c.Clicks);
    EXPECT_EQ(GlyphMismatch(stop, "EN_BTSTOP", 11, 4), "");  // up again
  }
}

TEST_F(NavigatorTest, ADisabledButtonCannotBePressed) {
  nav->SetEnabledButtons(ZyAllButtons() - TZyButtonSet{btRecord});
  TZyMediaButton* record = nav->Button(btRecord);
  EXPECT_FALSE(record->Enabled());
  ClickAt(record, {5, 5});
  Run();
  EXPECT_FALSE(record->Down());
  EXPECT_TRUE(clicks.empty());
  // Disabled while held: the press ends, up, and its release clicks nothing.
  TZyMediaButton* play = nav->Button(btPlay);
  MouseDownAt(play, {5, 5});
  Run();
  nav->SetEnabledButtons({btStop});
  EXPECT_FALSE(play->Down());
  EXPECT_FALSE(play->Tracking());
  MouseUpAt(play, {5, 5});
  Run();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(GlyphMismatch(play, "DI_BTPLAY", 11, 4), "");
}

TEST_F(NavigatorTest, SpaceOnAFocusedButton) {
  nav->SetFocusColor(clRed);
  nav->SetTabStop(true);
  for (int i = btPower; i <= btEject; ++i) EXPECT_TRUE(nav->Button(static_cast<TZyButtonType>(i))->TabStop());
  EXPECT_FALSE(static_cast<TWinControl*>(nav)->TabStop());
  // A press on a tab-stop button takes the focus; its outline turns FocusColor.
  TZyMediaButton* pause = nav->Button(btPause);
  ClickAt(pause, {5, 5});
  Run();
  EXPECT_TRUE(pause->Focused());
  EXPECT_EQ(clicks, (std::vector<TZyButtonType>{btPause}));
  EXPECT_EQ(At(pause, 0, 0), clRed);
  EXPECT_EQ(At(nav->Button(btStop), 0, 0), clBlack);

  clicks.clear();
  Key(VK_SPACE, true);
  EXPECT_TRUE(pause->Down());
  ws->KeyDown(VK_SPACE, {}, true);  // held: the repeat does nothing more
  Run();
  EXPECT_TRUE(pause->Down());
  EXPECT_TRUE(clicks.empty());
  Key(VK_SPACE, false);
  EXPECT_FALSE(pause->Down());
  EXPECT_EQ(clicks, (std::vector<TZyButtonType>{btPause}));

  // Tab moves the focus to the next button, and the outline with it.
  ws->PressKey(VK_TAB);
  Run();
  EXPECT_TRUE(nav->Button(btStop)->Focused());
  EXPECT_EQ(At(pause, 0, 0), clBlack);
  EXPECT_EQ(At(nav->Button(btStop), 0, 0), clRed);

  // Space down, then the focus goes elsewhere: the button comes up, lets go
  // of the mouse and clicks nothing when Space is released.
  clicks.clear();
  Key(VK_SPACE, true);
  ASSERT_TRUE(nav->Button(btStop)->Down());
  nav->Button(btPlay)->SetFocus();
  EXPECT_FALSE(nav->Button(btStop)->Down());
  EXPECT_EQ(form->CaptureControl(), nullptr);
  Key(VK_SPACE, false);
  EXPECT_TRUE(clicks.empty());
  ClickAt(nav->Button(btEject), {5, 5});  // the mouse works normally again
  Run();
  EXPECT_EQ(clicks, (std::vector<TZyButtonType>{btEject}));
}

TEST_F(NavigatorTest, APressRepaintsOnlyThatButton) {
  TZyMediaButton* next = nav->Button(btNext);
  form->PaintPending();
  for (char kind : {'d', 'u'}) {
    ws->ResetCounters();
    if (kind == 'd')
      MouseDownAt(next, {5, 5});
    else
      MouseUpAt(next, {5, 5});
    Run();
    form->PaintPending();
    EXPECT_GE(ws->PresentCalls(), 1u) << kind;
    EXPECT_LE(ws->PresentedPixels(), 33u * 16u) << kind;
  }
}

TEST_F(NavigatorTest, AClickHandlerMayFreeTheNavigator) {
  nav->OnButtonClick = [this](TObject*, TZyButtonType) { delete nav; };
  ClickAt(nav->Button(btPlay), {5, 5});
  Run();
  EXPECT_EQ(form->ControlCount(), 0);
  // And by Space.
  nav = new TZyNavigator(form.get());
  Place(nav, kX, kY);
  nav->SetTabStop(true);
  nav->OnButtonClick = [this](TObject*, TZyButtonType) { delete nav; };
  nav->Button(btStop)->SetFocus();
  Key(VK_SPACE, true);
  Key(VK_SPACE, false);
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(NavigatorTest, StoredFormsKeepTheSetsAndNeverTheButtons) {
  TZyNavigator plain(nullptr);
  plain.SetName("Nav1");
  const std::string defaults = WriteComponentText(&plain);
  EXPECT_EQ(defaults.find("object Nav1: TZyNavigator\n  object"), std::string::npos) << defaults;

  TZyNavigator stored(nullptr);
  stored.SetName("Nav1");
  stored.SetVisibleButtons({btPlay, btPause, btStop});
  stored.SetEnabledButtons({btPlay});
  stored.SetTabStop(true);
  stored.SetFocusColor(clRed);
  stored.Bevel()->SetOuterStyle(bsRaised);
  const std::string text = WriteComponentText(&stored);
  EXPECT_EQ(text.find("TZyMediaButton"), std::string::npos) << text;
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZyNavigator*>(back.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ControlCount(), 10);
  EXPECT_TRUE(copy->VisibleButtons() == (TZyButtonSet{btPlay, btPause, btStop}));
  EXPECT_TRUE(copy->EnabledButtons() == TZyButtonSet{btPlay});
  EXPECT_TRUE(copy->Button(btStop)->TabStop());
  EXPECT_FALSE(copy->Button(btStop)->Enabled());
  EXPECT_FALSE(copy->Button(btPower)->Visible());
  EXPECT_EQ(copy->Button(btEject)->FocusColor(), clRed);
  EXPECT_EQ(copy->Width(), stored.Width());
  EXPECT_EQ(copy->Button(btStop)->Left(), stored.Button(btStop)->Left());
  EXPECT_EQ(WriteComponentText(copy), text);
}

TEST_F(NavigatorTest, DegenerateSizesAndBevelsLayOutAndPaintSafely) {
  // A bar narrower than its bevel gives its buttons no width and keeps its
  // own (a bevel does not widen the bar); one too low gives them no height.
  struct TCase {
    int Width, Height, BorderWidth, ButtonWidth, ButtonHeight;
  };
  for (const TCase& c : {TCase{3, 20, 0, 0, 16}, TCase{0, 0, 0, 0, 0}, TCase{340, 3, 0, 33, 0},
                         TCase{340, 20, 400, 0, 0}, TCase{340, 20, INT_MAX, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.Width << " x " << c.Height << ", border " << c.BorderWidth);
    nav->Bevel()->SetBorderWidth(c.BorderWidth);
    nav->SetBounds(kX, kY, c.Width, c.Height);
    form->PaintPending();
    EXPECT_EQ(nav->ButtonWidth(), c.ButtonWidth);
    EXPECT_LE(nav->Width(), c.Width);
    EXPECT_EQ(nav->Button(btPlay)->Height(), c.ButtonHeight);
    ClickAt(nav, {1, 1});
    Run();
    EXPECT_TRUE(clicks.empty());
  }
  // Lone buttons smaller than their glyph draw it squeezed or not at all.
  for (TPoint size : {TPoint{0, 0}, TPoint{4, 4}, TPoint{1, 300}, TPoint{12, 6}}) {
    auto* b = new TZyMediaButton(form.get());
    b->SetBounds(10, 60, size.X, size.Y);
    b->SetParent(form.get());
    form->PaintPending();
    ClickAt(b, {0, 0});
    Run();
    EXPECT_FALSE(b->Down());
  }
}

}  // namespace
}  // namespace zuvovez
