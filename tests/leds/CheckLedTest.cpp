// TZyCheckLed on a headless form: the lamp's layout and rings read from the
// window, the press state machine with injected mouse input, hover and mouse
// leave, the space key, focus by click and by Tab with its frame, the
// disabled look and a press cut short by the form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/leds/ZyCheckLed.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 20;

class CheckLedTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 300, 120, clWhite);
    check = Place(new TZyCheckLed(form.get()), kLeft, kTop);
    check->OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, check);
      ++changes;
    };
  }
  // A client pixel as the window shows it.
  TColor At(int x, int y) {
    Application()->ProcessMessages();
    form->PaintPending();
    return PixelToColor(ws->WindowPixel(form->WindowId(), kLeft + x, kTop + y));
  }
  // The lamp's lit area: 'L' Low, 'H' High, 'd' the dither of both, '?' other.
  char Face() {
    const TRect r = check->LampRect();
    const TColor a = At(r.Left + 4, r.Top + 4), b = At(r.Left + 5, r.Top + 4), c = At(r.Left + 5, r.Top + 5);
    const TColor low = check->Palette()->Low(), high = check->Palette()->High();
    if (a == low && b == low && c == low) return 'L';
    if (a == high && b == high && c == high) return 'H';
    if (a != b && a == c && (a == low || a == high) && (b == low || b == high)) return 'd';
    return '?';
  }
  void Down(TPoint p) {
    MouseDownAt(check, p);
    Application()->ProcessMessages();
  }
  void Up(TPoint p) {
    MouseUpAt(check, p);
    Application()->ProcessMessages();
  }
  TPoint LampCentre() const {
    const TRect r = check->LampRect();
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TZyCheckLed* check = nullptr;
  int changes = 0;
};

TEST_F(CheckLedTest, DefaultLampAndItsRings) {
  EXPECT_EQ(check->Width(), 125);
  EXPECT_EQ(check->Height(), 25);
  EXPECT_FALSE(check->TabStop());
  EXPECT_EQ(check->Color(), clBtnFace);
  // No caption: the spacing counts as 0 and the lamp is centred, offset by 1.
  EXPECT_EQ(check->LampRect(), TRect(54, 7, 74, 20));
  const TColor light = Color2RGB(clBtnHighlight), shadow = Color2RGB(clBtnShadow),
               face = Color2RGB(clBtnFace);
  // Unchecked: the outer ring light at the top left, black at the bottom
  // right; then light/shadow, face, black/light; the face 12 x 5 inside.
  EXPECT_EQ(At(54, 7), light);
  EXPECT_EQ(At(73, 19), clBlack);
  EXPECT_EQ(At(55, 8), light);
  EXPECT_EQ(At(72, 18), shadow);
  EXPECT_EQ(At(56, 9), face);
  EXPECT_EQ(At(71, 17), face);
  EXPECT_EQ(At(57, 10), clBlack);
  EXPECT_EQ(At(70, 16), light);
  EXPECT_EQ(At(58, 11), clGreen);
  EXPECT_EQ(At(69, 15), clGreen);
  EXPECT_EQ(At(53, 13), face);
  check->SetChecked(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(At(54, 7), clBlack);
  EXPECT_EQ(At(73, 19), light);
  EXPECT_EQ(At(58, 11), clLime);
  check->SetChecked(true);
  EXPECT_EQ(changes, 1);
}

TEST_F(CheckLedTest, PressAndReleaseDecideTogether) {
  // Released outside the lamp: the state shown during the press goes back.
  Down(LampCentre());
  EXPECT_TRUE(check->Pressed());
  EXPECT_EQ(Face(), 'H');
  Up(TPoint(5, 5));
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(changes, 0);
  // Released inside: toggled, and OnChange once.
  Down(LampCentre());
  Up(LampCentre());
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(changes, 1);
  Down(LampCentre());
  Up(LampCentre());
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(changes, 2);
  // The right button and a press beside the lamp do nothing to the state.
  MouseDownAt(check, LampCentre(), mbRight);
  MouseUpAt(check, LampCentre(), mbRight);
  Down(TPoint(5, 12));
  Up(LampCentre());
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(check->Focused());  // TabStop is off
}

TEST_F(CheckLedTest, HoverDithersAnUncheckedLampUntilTheMouseLeaves) {
  EXPECT_EQ(Face(), 'L');
  MouseMoveAt(check, LampCentre());
  Application()->ProcessMessages();
  EXPECT_TRUE(check->Hovered());
  EXPECT_EQ(Face(), 'd');
  MouseMoveAt(check, TPoint(5, 5));
  Application()->ProcessMessages();
  EXPECT_FALSE(check->Hovered());
  EXPECT_EQ(Face(), 'L');
  MouseMoveAt(check, LampCentre());
  Application()->ProcessMessages();
  check->SetChecked(true);
  EXPECT_EQ(Face(), 'H');  // checked: High, hovered or not
  check->SetChecked(false);
  EXPECT_EQ(Face(), 'd');
  // Off the control altogether: the mouse leave clears the hover.
  MouseMoveAt(check, TPoint(200, 60));
  Application()->ProcessMessages();
  EXPECT_FALSE(check->Hovered());
  EXPECT_EQ(Face(), 'L');
}

TEST_F(CheckLedTest, SpaceTogglesOtherKeysOnlyReachOnKeyPress) {
  check->SetTabStop(true);
  std::vector<char32_t> keys;
  check->OnKeyPress = [&](TObject*, char32_t& key) { keys.push_back(key); };
  Down(TPoint(5, 5));  // a click beside the lamp focuses it
  Up(TPoint(5, 5));
  ASSERT_TRUE(check->Focused());
  ws->Char(" ");
  Application()->ProcessMessages();
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(changes, 1);
  ws->Char("x");
  Application()->ProcessMessages();
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(keys, (std::vector<char32_t>{U' ', U'x'}));
}

// Tab moves the focus between check LEDs that have TabStop; the focused one
// frames its caption (an empty caption gives a 2 x 2 black square).
TEST_F(CheckLedTest, TabFocusAndTheFocusFrame) {
  check->SetTabStop(true);
  check->SetCaption("Mute");
  auto* other = Place(new TZyCheckLed(form.get()), kLeft, kTop + 40);
  other->SetTabStop(true);
  check->SetFocus();
  Application()->ProcessMessages();
  ASSERT_TRUE(check->Focused());
  const TRect text = check->TextRect();
  ASSERT_FALSE(IsRectEmpty(text));
  EXPECT_EQ(At(text.Left - 1, text.Top - 1), clBlack);
  EXPECT_EQ(At(text.Right, text.Bottom), clBlack);
  EXPECT_EQ(At(text.Left - 2, text.Top - 1), Color2RGB(clBtnFace));
  ws->PressKey(VK_TAB);
  Application()->ProcessMessages();
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(At(text.Left - 1, text.Top - 1), Color2RGB(clBtnFace));
  // The other one has no caption: its frame is a 2 x 2 square.
  const TRect empty = other->TextRect();
  EXPECT_TRUE(IsRectEmpty(empty));
  form->PaintPending();
  const auto onOther = [&](int x, int y) {
    return PixelToColor(ws->WindowPixel(form->WindowId(), kLeft + x, kTop + 40 + y));
  };
  EXPECT_EQ(onOther(empty.Left - 1, empty.Top - 1), clBlack);
  EXPECT_EQ(onOther(empty.Left, empty.Top), clBlack);
  EXPECT_EQ(onOther(empty.Left + 1, empty.Top), Color2RGB(clBtnFace));
}

TEST_F(CheckLedTest, DisabledIgnoresClicksAndGreysItsCaption) {
  check->SetCaption("Loudness");
  check->SetFont(check->Font());
  const TRect text = check->TextRect();
  check->SetEnabled(false);
  Down(LampCentre());
  Up(LampCentre());
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(changes, 0);
  int shadow = 0, black = 0;
  for (int y = text.Top; y < text.Bottom; ++y)
    for (int x = text.Left; x < text.Right; ++x) {
      const TColor c = At(x, y);
      shadow += c == Color2RGB(clBtnShadow);
      black += c == clBlack;
    }
  EXPECT_GT(shadow, 10);
  EXPECT_EQ(black, 0);
}

// The press ends when the control loses the mouse (disabled or hidden
// mid-press): the old state comes back and a later release changes nothing.
TEST_F(CheckLedTest, PressCutShortRestoresTheState) {
  Down(LampCentre());
  EXPECT_TRUE(check->Checked());
  check->SetEnabled(false);
  EXPECT_FALSE(check->Checked());
  check->SetEnabled(true);
  Up(LampCentre());
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(changes, 0);

  Down(LampCentre());
  check->SetVisible(false);
  check->SetVisible(true);
  Up(LampCentre());
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(changes, 0);
}

TEST_F(CheckLedTest, LampSizeOutsideItsRangeIsIgnored) {
  for (int bad : {9, 41, 0, -1, 256 + 20}) {
    check->SetCheckWidth(bad);
    check->SetCheckHeight(bad);
  }
  EXPECT_EQ(check->CheckWidth(), 20);
  EXPECT_EQ(check->CheckHeight(), 13);
  check->SetCheckWidth(40);
  check->SetCheckHeight(10);
  Application()->ProcessMessages();
  EXPECT_EQ(check->LampRect(), TRect(44, 9, 84, 19));
  // Margins at the ends of the integer range keep the lamp's rectangle in
  // order and paint.
  for (int margin : {2147483647, -2147483647 - 1}) {
    check->SetMargin(margin);
    Application()->ProcessMessages();
    EXPECT_LE(check->LampRect().Left, check->LampRect().Right);
    form->PaintPending();
    MouseMoveAt(check, TPoint(5, 5));
    Application()->ProcessMessages();
  }
}

}  // namespace
}  // namespace zuvovez
