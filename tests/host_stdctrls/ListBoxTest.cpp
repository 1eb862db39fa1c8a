// TListBox: selection by keys and mouse, scrolling with the wheel and its
// scroll bar, the range rules of ItemIndex and TopIndex, and form files
// (the internal scroll bar is not written).
#include <gtest/gtest.h>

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
  void Press(TKey key) {
    ws->PressKey(key);
    Run();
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
  const std::string text = WriteComponentText(list);
  EXPECT_EQ(text.find("TScrollBar"), std::string::npos) << text;
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* b = dynamic_cast<TListBox*>(back.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Count(), 20);
  EXPECT_EQ(b->ItemIndex(), 7);
  EXPECT_EQ(b->ItemHeight(), 14);
  EXPECT_EQ(WriteComponentText(b), text);
}

}  // namespace
}  // namespace zuvovez
