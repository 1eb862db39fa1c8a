// TComboBox as a drop-down list: opening by click and keys, choosing in the
// open list by click, drag and keys, closing unchanged by Escape or a click
// elsewhere, the list above the field at the bottom of a form, and choosing
// by letter while closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/ListBox.h"

namespace zuvovez {
namespace {

class ComboBoxTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 250, clBtnFace);
    combo = new TComboBox(form.get());
    combo->SetItems({"Red", "Green", "Blue", "Grey", "Black"});
    combo->OnChange = [this](TObject*) { changes.push_back(combo->Text()); };
    Place(combo, 10, 10);
    cancel = new TButton(form.get());
    cancel->SetCancel(true);
    cancel->OnClick = [this](TObject*) { ++cancels; };
    Place(cancel, 200, 10);
  }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
  // A point of the open list's row, in the combo box's client coordinates.
  TPoint Row(int index) {
    TListBox* list = combo->DropList();
    const TRect r = list->ItemRect(index);
    return {list->Left() - combo->Left() + r.Left + 5, list->Top() - combo->Top() + r.Top + 5};
  }

  TComboBox* combo = nullptr;
  TButton* cancel = nullptr;
  std::vector<std::string> changes;
  int cancels = 0;
};

TEST_F(ComboBoxTest, ClickOpensAndAClickOnARowChooses) {
  ClickAt(combo, {100, 10});
  Run();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(combo->Focused());
  // Below the field, as wide as it.
  EXPECT_EQ(combo->DropList()->Top(), combo->Top() + combo->Height());
  EXPECT_EQ(combo->DropList()->Width(), combo->Width());
  ClickAt(combo, Row(2));
  Run();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(changes, std::vector<std::string>{"Blue"});
  // Press on the field, drag to a row, release: chosen in one gesture.
  MouseDownAt(combo, {100, 10});
  Run();
  MouseMoveAt(combo, Row(4), {ssLeft});
  MouseUpAt(combo, Row(4));
  Run();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "Black");
  // A click elsewhere closes the list unchanged, and clicks nothing there.
  ClickAt(combo, {100, 10});
  Run();
  ClickAt(combo, {cancel->Left() - combo->Left() + 5, 5});
  Run();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 4);
  EXPECT_EQ(cancels, 0);
}

TEST_F(ComboBoxTest, KeysOpenChooseAndCancel) {
  combo->SetFocus();
  Press(VK_DOWN);
  EXPECT_EQ(combo->Text(), "Red");
  Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(combo->DroppedDown());
  Press(VK_DOWN);
  Press(VK_DOWN);
  // Escape closes the open list without choosing, and is not the form's
  // cancel key while the list is open.
  Press(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "Red");
  EXPECT_EQ(cancels, 0);
  Press(VK_F4);
  Press(VK_END);
  Press(VK_RETURN);
  EXPECT_EQ(combo->Text(), "Black");
  // Closed, Escape is the form's again; a letter finds the next item with it.
  Press(VK_ESCAPE);
  EXPECT_EQ(cancels, 1);
  ws->Char("g");
  Run();
  EXPECT_EQ(combo->Text(), "Green");
  ws->Char("g");
  Run();
  EXPECT_EQ(combo->Text(), "Grey");
  EXPECT_EQ(changes, (std::vector<std::string>{"Red", "Black", "Green", "Grey"}));
  // Leaving the field closes an open list.
  Press(VK_F4);
  cancel->SetFocus();
  Run();
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, ListOpensAboveAtTheBottomOfTheFormAndIndexesAreChecked) {
  combo->SetTop(form->ClientHeight() - combo->Height() - 2);
  combo->SetDroppedDown(true);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->DropList()->Top() + combo->DropList()->Height(), combo->Top());
  combo->SetDroppedDown(false);
  combo->SetItemIndex(9);
  combo->SetItemIndex(-7);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(1);
  combo->SetItems({"only"});
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
  // An empty list opens to one empty row and chooses nothing.
  combo->SetItems({});
  combo->SetFocus();
  Press(VK_F4);
  Press(VK_RETURN);
  EXPECT_EQ(combo->ItemIndex(), -1);
}

}  // namespace
}  // namespace zuvovez
