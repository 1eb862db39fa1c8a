// TCheckBox and TRadioButton through injected input: the state steps a
// press takes, the radio group of a parent, the arrow keys within a group,
// Tab entering a group at its choice, and what a press draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/CheckBox.h"
#include "zuvovez/host/stdctrls/GroupBox.h"
#include "zuvovez/host/stdctrls/RadioButton.h"

namespace zuvovez {
namespace {

class CheckRadioTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override { ShowForm(100, 100, 320, 240, clBtnFace); }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
  TRadioButton* Radio(TWinControl* parent, int top, const char* caption) {
    auto* r = new TRadioButton(form.get());
    r->SetCaption(caption);
    r->SetBounds(8, top, 100, 17);
    r->SetParent(parent);
    return r;
  }
};

TEST_F(CheckRadioTest, CheckBoxStepsThroughItsStates) {
  auto* box = Place(new TCheckBox(form.get()), 10, 10);
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  ClickAt(box, {5, 8});
  Run();
  EXPECT_EQ(box->State(), cbChecked);
  EXPECT_TRUE(box->Focused());
  Press(VK_SPACE);
  EXPECT_EQ(box->State(), cbUnchecked);
  box->SetAllowGrayed(true);
  const TCheckBoxState cycle[] = {cbChecked, cbGrayed, cbUnchecked};
  for (TCheckBoxState s : cycle) {
    Press(VK_SPACE);
    EXPECT_EQ(box->State(), s);
  }
  EXPECT_EQ(clicks, 5);
  // A release outside the box changes nothing; setting the state by program
  // fires no OnClick; an unknown state is ignored.
  MouseDownAt(box, {5, 8});
  MouseUpAt(box, {5, 80});
  Run();
  EXPECT_EQ(box->State(), cbUnchecked);
  box->SetChecked(true);
  box->SetState(static_cast<TCheckBoxState>(7));
  EXPECT_EQ(box->State(), cbChecked);
  EXPECT_EQ(clicks, 5);
}

TEST_F(CheckRadioTest, RadioButtonsAreGroupedByParent) {
  auto* group = Place(new TGroupBox(form.get()), 150, 10);
  TRadioButton* a = Radio(form.get(), 10, "A");
  TRadioButton* b = Radio(form.get(), 30, "B");
  TRadioButton* x = Radio(group, 20, "X");
  TRadioButton* y = Radio(group, 40, "Y");
  a->SetChecked(true);
  x->SetChecked(true);
  ClickAt(b, {5, 8});
  Run();
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  // The other parent's group keeps its choice.
  EXPECT_TRUE(x->Checked());
  EXPECT_FALSE(y->Checked());
  // Only the checked one is a tab stop.
  EXPECT_FALSE(a->TabStop());
  EXPECT_TRUE(b->TabStop());
}

TEST_F(CheckRadioTest, ArrowsMoveAndCheckWithinTheGroupAndTabLeavesIt) {
  TRadioButton* a = Radio(form.get(), 10, "A");
  TRadioButton* b = Radio(form.get(), 30, "B");
  TRadioButton* c = Radio(form.get(), 50, "C");
  auto* after = Place(new TCheckBox(form.get()), 10, 80);
  a->SetChecked(true);
  int clicks = 0;
  for (TRadioButton* r : {a, b, c}) r->OnClick = [&](TObject*) { ++clicks; };
  a->SetFocus();
  Press(VK_DOWN);
  EXPECT_TRUE(b->Focused());
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  Press(VK_RIGHT);
  EXPECT_TRUE(c->Checked());
  // Wraps around, both ways; a disabled button is passed over.
  b->SetEnabled(false);
  Press(VK_DOWN);
  EXPECT_TRUE(a->Checked());
  Press(VK_UP);
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(clicks, 4);
  // Tab leaves the group, and Shift+Tab comes back to its choice.
  Press(VK_TAB);
  EXPECT_TRUE(after->Focused());
  Press(VK_TAB, {ssShift});
  EXPECT_TRUE(c->Focused());
}

TEST_F(CheckRadioTest, PressDrawsTheMarkInTheFaceColour) {
  auto* box = Place(new TCheckBox(form.get()), 10, 10);
  auto inside = [&] {
    form->PaintPending();
    // The mark's interior, left of the tick.
    return form->Buffer()->GetPixelColor(10 + 3, 10 + (box->Height() - 13) / 2 + 3);
  };
  EXPECT_EQ(inside(), ColorToRGB(clWindow));
  MouseDownAt(box, {5, 8});
  Run();
  EXPECT_EQ(inside(), ColorToRGB(clBtnFace));
  MouseUpAt(box, {5, 8});
  Run();
  EXPECT_EQ(inside(), ColorToRGB(clWindow));
  box->SetEnabled(false);
  EXPECT_EQ(inside(), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace zuvovez
