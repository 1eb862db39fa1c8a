// TListBox: selection by keys and mouse, scrolling with the wheel and its
// scroll bar, the range rules of ItemIndex and TopIndex, form files (the
// internal scroll bar is not written), and the selection of several items
// in both of its modes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/ListBox.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

class ListBoxTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 250, clBtnFace);
    list = new TListBox(form.get());
    list->SetBounds(10, 10, 120, 84);  // five rows of 16 inside the edge
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("Item " + std::to_string(i));
    list->SetItems(items);
    list->OnClick = [this](TObject*) { ++clicks; };
    Place(list, 10, 10);
  }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
  TPoint Row(int index) { return {20, 2 + 16 * (index - list->TopIndex()) + 5}; }
  // The selected items as "1,3,4".
  std::string Selection() {
    std::string out;
    for (int i = 0; i < list->Count(); ++i)
      if (list->Selected(i)) out += (out.empty() ? "" : ",") + std::to_string(i);
    return out;
  }

  TListBox* list = nullptr;
  int clicks = 0;
};

TEST_F(ListBoxTest, KeysAndClicksSelectAndScrollTheSelectionIntoView) {
  EXPECT_EQ(list->VisibleCount(), 5);
  EXPECT_TRUE(list->ScrollBar()->Visible());
  ClickAt(list, {20, 2 + 16 + 5});
  Run();
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_TRUE(list->Focused());
  struct Case {
    TKey key;
    int index, top;
  };
  const Case cases[] = {{VK_DOWN, 2, 0},    {VK_NEXT, 6, 2}, {VK_END, 19, 15}, {VK_DOWN, 19, 15},
                        {VK_PRIOR, 15, 15}, {VK_HOME, 0, 0}, {VK_UP, 0, 0}};
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(list->ItemIndex(), c.index) << c.key;
    EXPECT_EQ(list->TopIndex(), c.top) << c.key;
  }
  // OnClick fires for each change of the selection by the user only.
  EXPECT_EQ(clicks, 6);
  list->SetItemIndex(3);
  EXPECT_EQ(clicks, 6);
  // A click below the last item selects nothing new.
  list->SetItems({"one", "two"});
  EXPECT_FALSE(list->ScrollBar()->Visible());
  ClickAt(list, {20, 70});
  Run();
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListBoxTest, WheelAndScrollBarScrollTheList) {
  MouseWheelAt(list, {20, 20}, -120);
  Run();
  EXPECT_EQ(list->TopIndex(), 3);
  EXPECT_EQ(list->ScrollBar()->Position(), 3);
  // The scroll bar's lower arrow scrolls a row; the selection stays.
  TScrollBar* bar = list->ScrollBar();
  ClickAt(bar, {8, bar->Height() - 4});
  Run();
  EXPECT_EQ(list->TopIndex(), 4);
  EXPECT_EQ(list->ItemIndex(), -1);
  // TopIndex stops where the last item fills the last row.
  list->SetTopIndex(1000);
  EXPECT_EQ(list->TopIndex(), 15);
  list->SetTopIndex(-3);
  EXPECT_EQ(list->TopIndex(), 0);
  // Out of range indexes are ignored; a shorter list drops a lost selection.
  list->SetItemIndex(25);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->SetItemIndex(12);
  list->SetItems({"a", "b"});
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListBoxTest, FormFilesHoldItemsAndIndexButNotTheScrollBar) {
  list->SetName("List");
  list->SetItemIndex(7);
  list->SetItemHeight(14);
  list->SetMultiSelect(true);
  list->SetExtendedSelect(false);
  const std::string text = WriteComponentText(list);
  EXPECT_EQ(text.find("TScrollBar"), std::string::npos) << text;
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* b = dynamic_cast<TListBox*>(back.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Count(), 20);
  EXPECT_EQ(b->ItemIndex(), 7);
  EXPECT_EQ(b->ItemHeight(), 14);
  EXPECT_TRUE(b->MultiSelect());
  EXPECT_FALSE(b->ExtendedSelect());
  EXPECT_EQ(WriteComponentText(b), text);
}

TEST_F(ListBoxTest, ExtendedSelectionByClicksDragsAndKeys) {
  list->SetMultiSelect(true);
  list->SetHeight(2 + 10 * 16 + 2);
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* selection;
    int focus;
  };
  auto click = [this](int row, TShiftState shift) {
    return [this, row, shift] {
      ClickAt(list, Row(row), mbLeft, shift);
      Run();
    };
  };
  auto press = [this](TKey key, TShiftState shift) { return [this, key, shift] { Press(key, shift); }; };
  const Step steps[] = {
      {"click", click(1, {}), "1", 1},
      {"ctrl+click", click(3, {ssCtrl}), "1,3", 3},
      {"shift+click extends from the last click", click(5, {ssShift}), "3,4,5", 5},
      {"ctrl+shift+click adds a range", click(0, {ssCtrl, ssShift}), "0,1,2,3,4,5", 0},
      {"ctrl+click toggles off", click(4, {ssCtrl}), "0,1,2,3,5", 4},
      {"down selects one", press(VK_DOWN, {}), "5", 5},
      {"shift+down extends", press(VK_DOWN, {ssShift}), "5,6", 6},
      {"shift+up past the anchor", press(VK_UP, {ssShift}), "5", 5},
      {"shift+up", press(VK_UP, {ssShift}), "4,5", 4},
      {"ctrl+down moves the focus alone", press(VK_DOWN, {ssCtrl}), "4,5", 5},
      {"ctrl+down", press(VK_DOWN, {ssCtrl}), "4,5", 6},
      {"ctrl+space toggles", press(VK_SPACE, {ssCtrl}), "4,5,6", 6},
      {"shift+end from the toggled item", press(VK_END, {ssShift}), "6,7,8,9,10,11,12,13,14,15,16,17,18,19",
       19},
      {"space selects the focused item alone", press(VK_SPACE, {}), "19", 19},
  };
  int expectedClicks = 0;
  for (const Step& step : steps) {
    const std::string before = Selection();
    step.act();
    EXPECT_EQ(Selection(), step.selection) << step.what;
    EXPECT_EQ(list->ItemIndex(), step.focus) << step.what;
    if (Selection() != before) ++expectedClicks;
  }
  // OnClick fires for each change of the selection, not for focus moves.
  EXPECT_EQ(clicks, expectedClicks);
  EXPECT_EQ(list->SelCount(), 1);
  // A drag selects from where it was pressed.
  MouseDownAt(list, Row(16));
  MouseMoveAt(list, Row(18), {ssLeft});
  MouseUpAt(list, Row(18));
  Run();
  EXPECT_EQ(Selection(), "16,17,18");
}

TEST_F(ListBoxTest, TogglingSelectionAndTheProgramsView) {
  list->SetMultiSelect(true);
  list->SetExtendedSelect(false);
  for (int row : {1, 3, 1}) {
    ClickAt(list, Row(row));
    Run();
  }
  EXPECT_EQ(Selection(), "3");
  // The keys move the focus; Space toggles the focused item.
  Press(VK_DOWN);
  EXPECT_EQ(Selection(), "3");
  Press(VK_SPACE);
  EXPECT_EQ(Selection(), "2,3");
  EXPECT_EQ(clicks, 4);
  // The program's view: ItemIndex moves the focus only, indexes outside
  // the list are ignored, and SelectAll and ClearSelection fire nothing.
  list->SetItemIndex(10);
  list->SetSelected(12, true);
  list->SetSelected(40, true);
  list->SetSelected(-1, true);
  EXPECT_EQ(Selection(), "2,3,12");
  EXPECT_EQ(list->SelCount(), 3);
  EXPECT_FALSE(list->Selected(99));
  list->SelectAll();
  EXPECT_EQ(list->SelCount(), 20);
  list->SetItems({"a", "b", "c"});
  EXPECT_EQ(list->SelCount(), 3);
  list->ClearSelection();
  EXPECT_EQ(list->SelCount(), 0);
  EXPECT_EQ(clicks, 4);
  // One selected item: the list's ItemIndex; switching back to it keeps
  // only the focused item.
  list->SetItemIndex(1);
  list->SetSelected(0, true);
  list->SetSelected(2, true);
  list->SetMultiSelect(false);
  EXPECT_EQ(Selection(), "1");
  list->SetSelected(2, true);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->SelCount(), 1);
  list->SetSelected(2, false);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->SelCount(), 0);
}

}  // namespace
}  // namespace zuvovez
