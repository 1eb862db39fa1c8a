// TScrollBox: the scroll bars appear when children extend past the box,
// scrolling moves the children within the extent, the wheel scrolls, a
// control that takes the focus comes into view, and form files hold the
// children where they lie unscrolled but not the bars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/Panel.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/stdctrls/ScrollBox.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

class ScrollBoxTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 400, 300, clBtnFace);
    box = new TScrollBox(form.get());
    box->SetName("Box");
    box->SetBounds(10, 10, 200, 150);
    Place(box, 10, 10);
    child = new TPanel(form.get());
    child->SetName("Child");
    child->SetParent(box);
  }
  void Run() { Application()->ProcessMessages(); }

  TScrollBox* box = nullptr;
  TPanel* child = nullptr;
};

TEST_F(ScrollBoxTest, BarsFollowTheChildrensExtent) {
  child->SetBounds(10, 10, 50, 50);
  EXPECT_FALSE(box->HorzScrollBar()->Visible());
  EXPECT_FALSE(box->VertScrollBar()->Visible());
  // Taller than the box: the vertical bar only.
  child->SetBounds(10, 10, 50, 400);
  EXPECT_FALSE(box->HorzScrollBar()->Visible());
  EXPECT_TRUE(box->VertScrollBar()->Visible());
  // Wider than what the vertical bar leaves: both.
  child->SetBounds(10, 10, 185, 400);
  EXPECT_TRUE(box->HorzScrollBar()->Visible());
  // Small again: the bars go and the child comes back to its place.
  box->ScrollTo(0, 100);
  child->SetBounds(child->Left(), child->Top(), 20, 20);
  EXPECT_FALSE(box->VertScrollBar()->Visible());
  EXPECT_EQ(box->ScrollY(), 0);
}

TEST_F(ScrollBoxTest, ScrollingMovesTheChildrenWithinTheExtent) {
  child->SetBounds(10, 10, 50, 400);
  box->ScrollTo(0, 100);
  EXPECT_EQ(child->Top(), -90);
  EXPECT_EQ(box->VertScrollBar()->Position(), 100);
  // Not past the end: the child's bottom meets the box's inside.
  box->ScrollTo(0, 100000);
  EXPECT_EQ(child->Top() + child->Height(), box->Height() - 2);
  box->ScrollTo(-50, -50);
  EXPECT_EQ(child->Top(), 10);
  MouseWheelAt(box, {150, 140}, -120);
  Run();
  EXPECT_EQ(box->ScrollY(), 24);
  // The vertical bar's lower arrow scrolls on.
  TScrollBar* bar = box->VertScrollBar();
  ClickAt(bar, {8, bar->Height() - 4});
  Run();
  EXPECT_EQ(box->ScrollY(), 32);
  // A child out of view is brought in.
  auto* low = new TPanel(form.get());
  low->SetParent(box);
  low->SetBounds(10, 300, 30, 30);
  box->ScrollInView(low);
  EXPECT_LE(low->Top() + low->Height(), box->Height() - 2);
  EXPECT_GE(low->Top(), 2);
}

TEST_F(ScrollBoxTest, TheFocusedControlComesIntoView) {
  // Edits down the box, and one inside a panel far to the right of it.
  child->SetBounds(10, 10, 600, 40);
  std::vector<TEdit*> edits;
  for (int i = 0; i < 4; ++i) {
    auto* e = new TEdit(form.get());
    e->SetParent(box);
    e->SetBounds(10, 60 + 120 * i, 100, 21);
    edits.push_back(e);
  }
  auto* far = new TEdit(form.get());
  far->SetParent(child);
  far->SetBounds(500, 10, 80, 21);
  // Inside the box's view: between its edges and clear of both bars.
  auto inView = [this](TControl* c) {
    const TPoint o = c->ClientOrigin(), b = box->ClientOrigin();
    const int top = o.Y - b.Y, left = o.X - b.X;
    return top >= 2 && top + c->Height() <= box->Height() - 2 - 16 && left >= 2 &&
           left + c->Width() <= box->Width() - 2 - 16;
  };
  edits[0]->SetFocus();
  Run();
  for (int i = 1; i < 4; ++i) {
    ws->PressKey(VK_TAB);
    Run();
    ASSERT_TRUE(edits[i]->Focused());
    EXPECT_TRUE(inView(edits[i])) << i;
  }
  EXPECT_GT(box->ScrollY(), 0);
  ws->PressKey(VK_TAB, {ssShift});
  ws->PressKey(VK_TAB, {ssShift});
  ws->PressKey(VK_TAB, {ssShift});
  Run();
  ASSERT_TRUE(edits[0]->Focused());
  EXPECT_TRUE(inView(edits[0]));
  // A control in a panel in the box: the box scrolls sideways to it.
  far->SetFocus();
  Run();
  EXPECT_TRUE(inView(far));
  EXPECT_GT(box->ScrollX(), 0);
}

TEST_F(ScrollBoxTest, FormFilesHoldTheChildrenButNotTheBars) {
  child->SetBounds(10, 10, 50, 400);
  form->SetName("F");
  const std::string text = WriteComponentText(form.get());
  EXPECT_EQ(text.find("TScrollBar"), std::string::npos) << text;
  EXPECT_NE(text.find("object Child: TPanel"), std::string::npos) << text;
  // A scrolled box stores where its children lie unscrolled, since a box
  // read back starts unscrolled; writing leaves it scrolled as it was.
  box->ScrollTo(0, 100);
  ASSERT_EQ(child->Top(), -90);
  const std::string scrolled = WriteComponentText(form.get());
  EXPECT_EQ(scrolled, text);
  EXPECT_EQ(box->ScrollY(), 100);
  EXPECT_EQ(child->Top(), -90);
  std::unique_ptr<TComponent> copy(ReadComponentText(scrolled, nullptr));
  auto* again = dynamic_cast<TControl*>(copy->FindComponent("Child"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Top(), 10);
}

}  // namespace
}  // namespace zuvovez
