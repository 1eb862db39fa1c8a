// TComboBox as a drop-down list: opening by click and keys, choosing in the
// open list by click, drag and keys, closing unchanged by Escape or a click
// elsewhere, the list above the field at the bottom of a form, and choosing
// by letter while closed. As an editable field: typing, the index that
// follows the text, Enter, stepping and picking, and its form files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/ListBox.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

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
    ok = new TButton(form.get());
    ok->SetDefault(true);
    ok->OnClick = [this](TObject*) { ++oks; };
    Place(ok, 200, 50);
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
  TButton* ok = nullptr;
  std::vector<std::string> changes;
  int cancels = 0;
  int oks = 0;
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

class EditableComboTest : public ComboBoxTest {
 protected:
  void SetUp() override {
    ComboBoxTest::SetUp();
    combo->SetStyle(csDropDown);
    combo->OnSelect = [this](TObject*) { selects.push_back(combo->Text()); };
    Clipboard()->Clear();
  }
  void Type(const std::string& text) {
    ws->TypeText(text);
    Run();
  }
  std::vector<std::string> selects;
};

TEST_F(EditableComboTest, TypingFollowsTheItemsAndEnterApplies) {
  ClickAt(combo, {20, 10});
  Run();
  // A click in the field places the caret and drops nothing.
  EXPECT_TRUE(combo->Focused());
  EXPECT_FALSE(combo->DroppedDown());
  Type("gre");
  EXPECT_EQ(combo->Text(), "gre");
  EXPECT_EQ(combo->ItemIndex(), -1);
  Type("en");
  // The index follows the text, ignoring case; the spelling stays the user's.
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "green");
  EXPECT_EQ(changes.size(), 5u);
  EXPECT_TRUE(selects.empty());
  // Enter applies: the item's spelling, then OnSelect; the form's default
  // button hears nothing of it.
  Press(VK_RETURN);
  EXPECT_EQ(combo->Text(), "Green");
  EXPECT_EQ(selects, std::vector<std::string>{"Green"});
  EXPECT_EQ(oks, 0);
  // A text that names no item applies as it stands.
  Press(VK_END);
  Type("ish");
  Press(VK_RETURN);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(selects.back(), "Greenish");
  // Ctrl+Z undoes the last edit; Up and Down step through the items and
  // select the new text, so that typing replaces it.
  Press('Z', {ssCtrl});
  EXPECT_EQ(combo->Text(), "Greenis");
  Press(VK_DOWN);
  EXPECT_EQ(combo->Text(), "Red");
  Press(VK_DOWN);
  EXPECT_EQ(combo->Text(), "Green");
  EXPECT_EQ(combo->Editor().SelLength(), 5);
  Type("Teal");
  EXPECT_EQ(combo->Text(), "Teal");
  EXPECT_EQ(selects, (std::vector<std::string>{"Green", "Greenish", "Red", "Green"}));
  // Escape is still the form's.
  Press(VK_ESCAPE);
  EXPECT_EQ(cancels, 1);
}

TEST_F(EditableComboTest, TheButtonDropsTheListAndAPickReplacesTheText) {
  combo->SetFocus();
  Type("my own");
  ClickAt(combo, {combo->ButtonRect().Left + 3, 10});
  Run();
  ASSERT_TRUE(combo->DroppedDown());
  ClickAt(combo, Row(3));
  Run();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "Grey");
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(selects, std::vector<std::string>{"Grey"});
  // Typing while the list is open edits the text (the pick left it
  // selected), and the list follows it.
  Press(VK_F4);
  Type("blu");
  EXPECT_EQ(combo->DropList()->ItemIndex(), -1);
  Type("e");
  EXPECT_EQ(combo->DropList()->ItemIndex(), 2);
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_EQ(combo->Text(), "Green");
  // The clipboard works as in an edit.
  combo->Editor().SelectAll();
  Press('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "Green");
  Press(VK_END);
  Press('V', {ssCtrl});
  EXPECT_EQ(combo->Text(), "GreenGreen");
}

TEST_F(EditableComboTest, TheSimpleStyleShowsItsListBelowTheField) {
  combo->SetStyle(csSimple);
  combo->SetHeight(21 + 4 + 5 * 16);
  TListBox* list = combo->DropList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Visible());
  EXPECT_EQ(list->Parent(), combo);
  EXPECT_EQ(list->Top(), 21);
  EXPECT_EQ(list->Height(), combo->Height() - 21);
  EXPECT_EQ(list->Items(), combo->Items());
  // A click on a row chooses it; the focus is the combo box's.
  const TRect row = list->ItemRect(2);
  ClickAt(list, {row.Left + 5, row.Top + 4});
  Run();
  EXPECT_TRUE(combo->Focused());
  EXPECT_EQ(combo->Text(), "Blue");
  EXPECT_EQ(selects, std::vector<std::string>{"Blue"});
  // The keys step through the list, typing moves its selection, and
  // nothing drops.
  Press(VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 3);
  Press(VK_F4);
  EXPECT_FALSE(combo->DroppedDown());
  combo->Editor().SelectAll();
  Type("red");
  EXPECT_EQ(list->ItemIndex(), 0);
  // The list is not written to form files, and goes with the style.
  combo->SetName("Combo");
  const std::string text = WriteComponentText(combo);
  EXPECT_EQ(text.find("TComboList"), std::string::npos) << text;
  EXPECT_EQ(text.find("TListBox"), std::string::npos) << text;
  EXPECT_NE(text.find("Style = csSimple"), std::string::npos) << text;
  combo->SetStyle(csDropDownList);
  EXPECT_EQ(combo->DropList(), nullptr);
  EXPECT_EQ(list->Parent(), nullptr);
}

TEST(ComboBoxStyleTest, FormFilesKeepTheStyleAndAnEditableText) {
  struct Case {
    TComboBoxStyle style;
    std::string text;  // what Text is set to
    int index;         // what ItemIndex reads back
    std::string shown;
    bool textStored;
  };
  const Case cases[] = {
      {csDropDown, "Cyan", -1, "Cyan", true},  {csDropDown, "blue", 1, "blue", true},
      {csSimple, "Cyan", -1, "Cyan", true},    {csDropDownList, "blue", 1, "Blue", false},
      {csDropDownList, "Cyan", -1, "", false},
  };
  for (const Case& c : cases) {
    TComboBox combo(nullptr);
    combo.SetName("Combo");
    combo.SetStyle(c.style);
    combo.SetItems({"Red", "Blue"});
    combo.SetText(c.text);
    EXPECT_EQ(combo.ItemIndex(), c.index) << c.text;
    EXPECT_EQ(combo.Text(), c.shown) << c.text;
    const std::string text = WriteComponentText(&combo);
    EXPECT_EQ(text.find("Text =") != std::string::npos, c.textStored) << text;
    std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
    auto* b = dynamic_cast<TComboBox*>(back.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Style(), c.style);
    EXPECT_EQ(b->Text(), c.shown);
    EXPECT_EQ(b->ItemIndex(), c.index);
    EXPECT_EQ(WriteComponentText(b), text);
  }
  // Switching to the list style keeps only what names an item.
  TComboBox combo(nullptr);
  combo.SetStyle(csDropDown);
  combo.SetItems({"Red"});
  combo.SetText("Cyan");
  combo.SetStyle(csDropDownList);
  EXPECT_EQ(combo.Text(), "");
  combo.SetStyle(static_cast<TComboBoxStyle>(7));
  EXPECT_EQ(combo.Style(), csDropDownList);
}

}  // namespace
}  // namespace zuvovez
