// TZySpinner and its spin buttons through their real paths: the layout, the
// arrows' hit test, press and release, the auto-repeat on the virtual clock,
// focus and keys through injected input on the headless backend, and form
// files.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZySpinner.h"
#include "zuvovez/inputs/ZySwitch.h"

namespace zuvovez {
namespace {

constexpr int kX = 10, kY = 20;  // where the spinner stands on the form

// Points of the default vertical spinner, in the buttons' own coordinates:
// inside the up arrow, on its black outline (the apex), and beside it.
constexpr TPoint kOnUp{17, 10}, kOutlineUp{17, 2}, kBesideUp{8, 3};
constexpr TPoint kOnDown{17, 10};

class SpinnerTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 250, clTeal);
    spinner = new TZySpinner(form.get());
    spinner->OnUpClick = [this](TObject* sender) {
      EXPECT_EQ(sender, spinner);
      clicks.push_back("up");
    };
    spinner->OnDownClick = [this](TObject* sender) {
      EXPECT_EQ(sender, spinner);
      clicks.push_back("down");
    };
    Place(spinner, kX, kY);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  void Key(TKey k) {
    ws->KeyDown(k);
    ws->KeyUp(k);
    Run();
  }
  void Run() { Application()->ProcessMessages(); }
  TZyTimerSpinButton* Up() { return spinner->FirstButton(); }
  TZyTimerSpinButton* Down() { return spinner->SecondButton(); }

  TZySpinner* spinner = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(SpinnerTest, DefaultLayoutAndGlyphs) {
  EXPECT_EQ(spinner->BoundsRect(), Bounds(kX, kY, 35, 40));
  EXPECT_EQ(spinner->Orientation(), voVertical);
  EXPECT_FALSE(spinner->TabStop());
  EXPECT_TRUE(spinner->ParentColor());
  EXPECT_EQ(Up()->BtnType(), stUp);
  EXPECT_EQ(Down()->BtnType(), stDown);
  EXPECT_EQ(Up()->Owner(), spinner);
  EXPECT_EQ(Up()->Parent(), spinner);
  EXPECT_EQ(spinner->FocusedButton(), Up());
  // The two overlap on row 19; the second ends on the bottom edge.
  EXPECT_EQ(Up()->BoundsRect(), Bounds(0, 0, 35, 20));
  EXPECT_EQ(Down()->BoundsRect(), Bounds(0, 19, 35, 21));
  EXPECT_EQ(Up()->ImageRect(), Bounds(7, 2, 21, 16));
  EXPECT_EQ(Down()->ImageRect(), Bounds(7, 2, 21, 16));
  EXPECT_EQ(Up()->TimeBtnState(), TTimeBtnState{tbAllowTimer});
  // Glyph 1: the raised lime arrow, black outline, on the button's face.
  EXPECT_EQ(At(1, 1), ColorToRGB(clTeal));  // ParentColor: the form's colour
  EXPECT_EQ(At(7 + 10, 2), clBlack);        // the apex
  EXPECT_EQ(At(7 + 10, 3), clWhite);
  EXPECT_EQ(At(17, 10), clLime);
  EXPECT_EQ(At(17, 19 + 10), clLime);
  EXPECT_EQ(At(7, 19 + 2), ColorToRGB(clTeal));  // transparent corner of the down glyph

  EXPECT_TRUE(Up()->InControl(kOnUp.X, kOnUp.Y));
  EXPECT_FALSE(Up()->InControl(kOutlineUp.X, kOutlineUp.Y));
  EXPECT_FALSE(Up()->InControl(kBesideUp.X, kBesideUp.Y));
  EXPECT_FALSE(Up()->InControl(1, 1));
  EXPECT_FALSE(Up()->InControl(-5, 300));

  // Narrower than 15 pixels is widened.
  spinner->SetBounds(kX, kY, 10, 40);
  EXPECT_EQ(spinner->Width(), 15);
  EXPECT_EQ(Up()->Width(), 15);
  spinner->SetWidth(35);
  // The focus frame of the second button, 3 pixels inside its edges, shows
  // its bottom row (y 19 + 21 - 4 = 36) inside the spinner.
  spinner->SetTabStop(true);
  spinner->SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(At(20, 36), clBlack);
  EXPECT_EQ(At(20, 37), ColorToRGB(clTeal));
  EXPECT_EQ(At(3, 22), clBlack);
}

TEST_F(SpinnerTest, HorizontalLayoutAndRunTimeOrientationChange) {
  Up()->SetColor(clNavy);  // the old buttons go with the change
  spinner->SetOrientation(voHorizontal);
  EXPECT_EQ(spinner->BoundsRect(), Bounds(kX, kY, 35, 40));  // run time: the size stays
  EXPECT_EQ(Up()->BtnType(), stLeft);
  EXPECT_EQ(Down()->BtnType(), stRight);
  EXPECT_EQ(Up()->BoundsRect(), Bounds(0, 0, 17, 40));
  EXPECT_EQ(Up()->ImageRect(), Bounds(0, 9, 17, 21));
  EXPECT_EQ(Down()->BoundsRect(), Bounds(17, 0, 17, 40));
  EXPECT_EQ(spinner->FocusedButton(), Up());
  // Column 34 belongs to neither button: the spinner's colour shows there.
  spinner->SetParentColor(false);
  spinner->SetColor(clRed);
  EXPECT_EQ(At(34, 20), clRed);
  EXPECT_EQ(At(16, 1), clRed);  // a button's face, in the colour it takes from the spinner
  EXPECT_EQ(At(8, 19), clLime);
  std::vector<TComponent*> owned;
  for (int i = 0; i < spinner->ComponentCount(); ++i) owned.push_back(spinner->Components(i));
  EXPECT_EQ(owned, (std::vector<TComponent*>{Up(), Down()}));
  // Left and Right now click.
  spinner->SetTabStop(true);
  spinner->SetFocus();
  Key(VK_UP);
  Key(VK_RIGHT);
  Key(VK_LEFT);
  EXPECT_EQ(clicks, (std::vector<std::string>{"down", "up"}));
}

TEST_F(SpinnerTest, PressAndReleaseOnTheArrow) {
  struct Case {
    const char* name;
    TPoint press, release;
    TMouseButton button;
    bool pressed;  // while held
    int clicks;
  };
  const Case cases[] = {
      {"on the arrow", kOnUp, kOnUp, mbLeft, true, 1},
      {"released off it", kOnUp, {1, 1}, mbLeft, true, 0},
      {"released on the outline", kOnUp, kOutlineUp, mbLeft, true, 0},
      {"pressed beside it", kBesideUp, kOnUp, mbLeft, false, 1},
      {"pressed beside, released beside", kBesideUp, kBesideUp, mbLeft, false, 0},
      {"right button", kOnUp, kOnUp, mbRight, false, 1},
  };
  for (const Case& c : cases) {
    clicks.clear();
    MouseDownAt(Up(), c.press, c.button);
    Run();
    EXPECT_EQ(Up()->Pressed(), c.pressed) << c.name;
    EXPECT_EQ(Up()->GlyphIndex(), c.pressed ? 2 : 1) << c.name;
    if (c.pressed) {
      EXPECT_EQ(At(17, 3), clGray) << c.name;  // the sunken glyph's edge
    }
    EXPECT_TRUE(clicks.empty()) << c.name;
    MouseUpAt(Up(), c.release, c.button);
    Run();
    EXPECT_FALSE(Up()->Pressed()) << c.name;
    EXPECT_EQ(At(17, 3), clWhite) << c.name;
    EXPECT_EQ(static_cast<int>(clicks.size()), c.clicks) << c.name;
  }
  // The down button clicks OnDownClick; a double click is two clicks.
  clicks.clear();
  ClickAt(Down(), kOnDown);
  DoubleClickAt(Up(), kOnUp);
  Run();
  EXPECT_EQ(clicks, (std::vector<std::string>{"down", "up", "up"}));
}

TEST_F(SpinnerTest, HoldingRepeatsAfterTheFirstDelay) {
  // The clicks fired while the up button is held for T ms, and at the release.
  struct Case {
    int heldMs, whileHeld;
  };
  for (Case c : {Case{0, 0}, Case{399, 0}, Case{400, 1}, Case{499, 1}, Case{500, 2}, Case{1000, 7}}) {
    clicks.clear();
    MouseDownAt(Up(), kOnUp);
    Run();
    Application()->AdvanceClock(c.heldMs);
    EXPECT_EQ(static_cast<int>(clicks.size()), c.whileHeld) << c.heldMs;
    // Off the arrow while held: the repeat goes on as long as the press and
    // the capture last.
    MouseMoveAt(Up(), {1, 1});
    Application()->AdvanceClock(100);
    const int before = static_cast<int>(clicks.size());
    EXPECT_EQ(before, c.heldMs >= 400 ? c.whileHeld + 1 : (c.heldMs + 100 >= 400 ? 1 : 0)) << c.heldMs;
    MouseUpAt(Up(), kOnUp);
    Run();
    EXPECT_EQ(static_cast<int>(clicks.size()), before + 1) << c.heldMs;  // once more at the release
    Application()->AdvanceClock(1000);
    EXPECT_EQ(static_cast<int>(clicks.size()), before + 1) << c.heldMs;  // and nothing after it
  }
}

TEST_F(SpinnerTest, EveryWayAHoldEndsStopsTheRepeat) {
  struct Way {
    const char* name;
    std::function<void()> end;
  };
  const Way ways[] = {
      {"release beside",
       [&] {
         MouseUpAt(Up(), {1, 1});
       }},
      {"capture taken away", [&] { form->Hide(); }},
      {"capture taken by another control", [&] { form->SetMouseCapture(true); }},
      {"spinner disabled", [&] { spinner->SetEnabled(false); }},
      {"spinner hidden", [&] { spinner->SetVisible(false); }},
  };
  for (const Way& w : ways) {
    if (!form->Visible()) form->Show();
    spinner->SetEnabled(true);
    spinner->SetVisible(true);
    form->PaintPending();
    clicks.clear();
    MouseDownAt(Up(), kOnUp);
    Run();
    Application()->AdvanceClock(450);
    ASSERT_EQ(clicks.size(), 1u) << w.name;
    w.end();
    Run();
    Application()->AdvanceClock(1000);
    EXPECT_EQ(clicks.size(), 1u) << w.name;
    EXPECT_FALSE(Up()->Pressed()) << w.name;
    form->SetMouseCapture(false);
    MouseUpAt(form.get(), {200, 200});
    Run();
  }
  spinner->SetVisible(true);
  // Disabled, both buttons show glyph 0 and take no press.
  spinner->SetEnabled(false);
  EXPECT_FALSE(Up()->Enabled());
  EXPECT_FALSE(Down()->Enabled());
  EXPECT_EQ(At(17, 10), clGreen);
  EXPECT_EQ(At(17, 29), clGreen);
  spinner->SetEnabled(true);
  EXPECT_EQ(At(17, 10), clLime);
}

TEST_F(SpinnerTest, AFailingHandlerStopsTheRepeat) {
  std::vector<std::string> errors;
  Application()->OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };
  int calls = 0;
  spinner->OnUpClick = [&](TObject*) {
    if (++calls == 2) throw std::runtime_error("step failed");
  };
  MouseDownAt(Up(), kOnUp);
  Run();
  Application()->AdvanceClock(1000);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"step failed"}));
  EXPECT_FALSE(Up()->RepeatTimer()->Enabled());
  MouseUpAt(Up(), kOnUp);
  Run();
  EXPECT_EQ(calls, 3);
}

TEST_F(SpinnerTest, FocusFrameAndKeys) {
  auto* other = Place(new TZySwitch(form.get()), 100, 20);
  spinner->SetTabStop(true);
  EXPECT_EQ(spinner->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
  spinner->SetFocus();
  EXPECT_TRUE(Up()->TimeBtnState().Contains(tbFocusRect));
  EXPECT_FALSE(Down()->TimeBtnState().Contains(tbFocusRect));
  EXPECT_EQ(At(3, 3), clBlack);  // the frame, 3 pixels inside the up button
  EXPECT_EQ(At(31, 16), clBlack);
  EXPECT_EQ(At(4, 4), ColorToRGB(clTeal));
  struct Step {
    TKey key;
    const char* click;  // nullptr: none
    TZyTimerSpinButton* focused;
  };
  const Step steps[] = {{VK_SPACE, "up", Up()},      {VK_DOWN, "down", Down()},  {VK_LEFT, nullptr, Down()},
                        {VK_RIGHT, nullptr, Down()}, {VK_SPACE, "down", Down()}, {VK_UP, "up", Up()},
                        {'A', nullptr, Up()}};
  for (const Step& s : steps) {
    clicks.clear();
    Key(s.key);
    EXPECT_EQ(clicks, s.click ? std::vector<std::string>{s.click} : std::vector<std::string>{}) << s.key;
    EXPECT_EQ(spinner->FocusedButton(), s.focused) << s.key;
    EXPECT_EQ(s.focused->TimeBtnState().Contains(tbFocusRect), true) << s.key;
  }
  EXPECT_TRUE(spinner->Focused());
  // Losing the focus takes the frame away; pressing a button brings the
  // focus back and moves the frame to it.
  other->SetFocus();
  EXPECT_FALSE(Up()->TimeBtnState().Contains(tbFocusRect));
  EXPECT_EQ(At(3, 3), ColorToRGB(clTeal));
  MouseDownAt(Down(), kBesideUp);
  Run();
  EXPECT_TRUE(spinner->Focused());
  EXPECT_EQ(spinner->FocusedButton(), Down());
  EXPECT_TRUE(Down()->TimeBtnState().Contains(tbFocusRect));
  MouseUpAt(Down(), kBesideUp);
  Run();
  // Without TabStop a press neither focuses nor moves the frame.
  spinner->SetTabStop(false);
  other->SetFocus();
  ClickAt(Up(), kOnUp);
  Run();
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(spinner->FocusedButton(), Down());
}

TEST_F(SpinnerTest, PressingAButtonFocusesTheFocusControl) {
  auto* edit = Place(new TZySwitch(form.get()), 100, 20);
  auto* elsewhere = Place(new TZySwitch(form.get()), 140, 20);
  spinner->SetFocusControl(edit);
  elsewhere->SetFocus();
  ClickAt(Up(), kOnUp);
  Run();
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(clicks, (std::vector<std::string>{"up"}));
  // With the focus control focused, a spinner with TabStop takes the focus.
  spinner->SetTabStop(true);
  ClickAt(Up(), kOnUp);
  Run();
  EXPECT_TRUE(spinner->Focused());
  // The reference goes with the control.
  delete edit;
  EXPECT_EQ(spinner->FocusControl(), nullptr);
  ClickAt(Up(), kOnUp);
  Run();
}

TEST_F(SpinnerTest, PaletteRecoloursBothButtons) {
  spinner->Palette()->SetHigh(clRed);
  EXPECT_EQ(Up()->Palette()->High(), clRed);
  EXPECT_EQ(At(17, 10), clRed);
  EXPECT_EQ(At(17, 29), clRed);
  MouseDownAt(Up(), kOnUp);
  Run();
  EXPECT_EQ(At(17, 10), clRed);  // the pressed glyph too
  MouseUpAt(Up(), {1, 1});
  Run();
  spinner->Palette()->SetLow(clNavy);
  spinner->SetEnabled(false);
  EXPECT_EQ(At(17, 10), clNavy);
  EXPECT_EQ(At(17, 29), clNavy);
}

TEST_F(SpinnerTest, APressRedrawsOnlyThePressedButton) {
  // What reaches the screen is the pressed button's area (the down button
  // paints only its row over it), not the spinner or the form.
  const TRect up = Bounds(100 + kX, 100 + kY, 35, 20);
  for (bool press : {true, false}) {
    form->PaintPending();
    ws->ResetCounters();
    form->ResetPaintStats();
    if (press)
      MouseDownAt(Up(), kOnUp);
    else
      MouseUpAt(Up(), kOnUp);
    Run();
    form->PaintPending();
    EXPECT_EQ(ws->PresentedPixels(), 35u * 20) << press;
    for (TRect r : ws->LastDamage()) {
      OffsetRect(r, 100, 100);
      EXPECT_TRUE(r.Left >= up.Left && r.Top >= up.Top && r.Right <= up.Right && r.Bottom <= up.Bottom)
          << press;
    }
    EXPECT_LE(form->PaintStats().ControlPaints, 2u) << press;
  }
}

TEST_F(SpinnerTest, HandlersMayFreeTheSpinner) {
  struct Way {
    const char* name;
    std::function<void()> act;
  };
  const Way ways[] = {
      {"click", [&] { ClickAt(spinner->FirstButton(), kOnUp); }},
      {"repeat",
       [&] {
         MouseDownAt(spinner->FirstButton(), kOnUp);
         Run();
         Application()->AdvanceClock(500);
       }},
      {"key",
       [&] {
         spinner->SetTabStop(true);
         spinner->SetFocus();
         Key(VK_SPACE);
       }},
      {"orientation in the handler",
       [&] {
         spinner->OnUpClick = [this](TObject*) { spinner->SetOrientation(voHorizontal); };
         MouseDownAt(spinner->FirstButton(), kOnUp);
         Run();
         Application()->AdvanceClock(500);
         MouseUpAt(form.get(), {200, 200});
         Run();
         delete spinner;
       }},
  };
  for (const Way& w : ways) {
    spinner = new TZySpinner(form.get());
    Place(spinner, kX, kY);
    spinner->OnUpClick = [this](TObject*) { delete spinner; };
    TComponentRef<TZySpinner> ref(spinner);
    w.act();
    Run();
    Application()->AdvanceClock(500);
    EXPECT_FALSE(ref) << w.name;
    MouseUpAt(form.get(), {200, 200});
    Run();
  }
}

TEST_F(SpinnerTest, WheelTurnsReachOnMouseWheelNotTheButtons) {
  int turned = 0;
  spinner->OnMouseWheel = [&](TObject* sender, TShiftState, int delta, TPoint, bool& handled) {
    EXPECT_EQ(sender, spinner);
    turned += delta;
    handled = true;
  };
  MouseWheelAt(Up(), kOnUp, 120);
  MouseWheelAt(Down(), kOnDown, 120);
  Run();
  EXPECT_EQ(turned, 240);
  EXPECT_TRUE(clicks.empty());
}

// In the designer an orientation change turns the spinner round (or, when
// aligned, lets the new window's size lay the buttons out).
TEST_F(SpinnerTest, DesignTimeOrientationTurnsTheSpinner) {
  spinner->SetDesigning(true);
  spinner->SetOrientation(voHorizontal);
  EXPECT_EQ(spinner->BoundsRect(), Bounds(kX, kY, 40, 35));
  EXPECT_EQ(Up()->BoundsRect(), Bounds(0, 0, 20, 35));
  EXPECT_EQ(Down()->BoundsRect(), Bounds(20, 0, 20, 35));
  spinner->SetAlign(alTop);
  spinner->SetOrientation(voVertical);
  const int w = spinner->Width(), h = spinner->Height();
  EXPECT_EQ(w, form->ClientWidth());
  EXPECT_EQ(Up()->BoundsRect(), Bounds(0, 0, w, h / 2));
  EXPECT_EQ(Down()->BoundsRect(), Bounds(0, h / 2 - 1, w, h - (h / 2 - 1)));
}

TEST(SpinnerStreamTest, StoredValuesLoadAsStored) {
  TForm form(nullptr);
  form.SetName("Form1");
  auto* target = new TZySwitch(&form);
  target->SetName("Target");
  target->SetParent(&form);
  auto* spinner = new TZySpinner(&form);
  spinner->SetName("Spinner1");
  spinner->SetParent(&form);
  const std::string defaults = WriteComponentText(&form);
  for (const char* name : {"FocusControl", "Orientation", "Palette", "TZyTimerSpinButton"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  spinner->SetFocusControl(target);
  spinner->SetOrientation(voHorizontal);
  spinner->SetBounds(0, 0, 50, 30);
  spinner->Palette()->SetHigh(clRed);
  spinner->SetTabStop(true);
  const std::string text = WriteComponentText(&form);
  EXPECT_EQ(text.find("TZyTimerSpinButton"), std::string::npos) << text;
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZySpinner*>(back->FindComponent("Spinner1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->FocusControl(), back->FindComponent("Target"));
  EXPECT_EQ(copy->Orientation(), voHorizontal);
  EXPECT_EQ(copy->FirstButton()->BtnType(), stLeft);
  EXPECT_EQ(copy->FirstButton()->BoundsRect(), Bounds(0, 0, 25, 30));
  EXPECT_EQ(copy->SecondButton()->BoundsRect(), Bounds(25, 0, 25, 30));
  EXPECT_EQ(copy->FirstButton()->Palette()->High(), clRed);
  EXPECT_TRUE(copy->TabStop());
  EXPECT_EQ(WriteComponentText(back.get()), text);
}

}  // namespace
}  // namespace zuvovez
