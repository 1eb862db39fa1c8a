/*
 * Builds popup menus on a headless window system and checks the item tree, how a popup opens and
 * closes, how a choice becomes a click, and radio checks. Popup hands the window system a request
 * describing the items; the test then chooses or dismisses there, as a user would. The resulting
 * click and close wait in the queue until ProcessMessages runs, so checks before that call expect
 * nothing and checks after it expect the result. Items from the fixture's helper write their
 * captions to one shared list, which shows what was clicked and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    owner = new TComponent(nullptr);
    menu = new TPopupMenu(owner);
  }
  // Deleting the owner frees the menu and the items that are left; those a test deleted itself
  // have already been taken off its list.
  void TearDown() override {
    delete owner;
    ResetApplication();
  }
  // Owner and parent are separate: the fixture's component owns the item, while parent only places
  // it in the tree. The handler reads the caption from the sender at click time, so one handler
  // serves all items.
  TMenuItem* Item(TMenuItem* parent, const std::string& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->OnClick = [this](TObject* sender) { clicks.push_back(static_cast<TMenuItem*>(sender)->Caption()); };
    parent->Add(item);
    return item;
  }
  THeadlessWindowSystem* ws = nullptr;
  TComponent* owner = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(MenuTest, ItemTreeOperations) {
  TMenuItem* root = menu->Items();
  TMenuItem* a = Item(root, "&Open");
  TMenuItem* b = Item(root, "Close");
  TMenuItem* sub = Item(root, "More");
  TMenuItem* c = Item(sub, "Deep");
  EXPECT_EQ(root->Count(), 3);
  // The search ignores case and the & that marks the shortcut letter, so "open" finds "&Open".
  EXPECT_EQ(root->Find("open"), a);
  EXPECT_EQ(root->Find("Deep"), nullptr);  // only direct children
  EXPECT_EQ(c->Parent(), sub);
  // Adding an item that is already there moves it: Open, Close, More becomes Close, Open, More,
  // and the count stays 3.
  root->Insert(0, b);  // moving within the same parent
  EXPECT_EQ(root->IndexOf(b), 0);
  EXPECT_EQ(root->IndexOf(a), 1);
  sub->Add(a);  // taken from its old parent
  EXPECT_EQ(root->Count(), 2);
  EXPECT_EQ(a->Parent(), sub);
  // c lies inside sub, so taking sub as a child would close a loop.
  EXPECT_THROW(c->Add(sub), EInvalidOperation);  // no cycles
  EXPECT_THROW(root->Items(5), EListError);
  // The rejected item has an owner already, so it is freed with the others although Insert throws.
  EXPECT_THROW(root->Insert(9, new TMenuItem(owner)), EListError);
  // Delete only detaches the item; b stays alive and can still be asked for its parent.
  root->Delete(0);
  EXPECT_EQ(b->Parent(), nullptr);
  delete sub;  // takes its sub-items along, and the owner forgets them all
  EXPECT_EQ(root->Count(), 0);
}

TEST_F(MenuTest, PopupIsShownByTheWindowSystemAndAChoiceClicksTheItem) {
  Item(menu->Items(), "&Open");
  TMenuItem* off = Item(menu->Items(), "Off");
  off->SetEnabled(false);
  TMenuItem* more = Item(menu->Items(), "More");
  Item(more, "Deep");
  TMenuItem* hidden = Item(menu->Items(), "Hidden");
  hidden->SetVisible(false);
  int popups = 0;
  menu->OnPopup = [&](TObject*) {
    ++popups;
    EXPECT_EQ(ws->PopupCount(), 0);  // before the menu shows
  };
  menu->Popup(300, 200);
  EXPECT_EQ(popups, 1);
  ASSERT_NE(ws->OpenPopup(), nullptr);
  // This refers to the window system's own request, so it is read before any choice is made.
  const TPopupMenuRequest& shown = *ws->OpenPopup();
  EXPECT_EQ(shown.Pos, Point(300, 200));
  EXPECT_EQ(menu->PopupPoint(), Point(300, 200));
  // Disabled and hidden items are sent along with their flags; it is the window system that
  // refuses to choose them.
  ASSERT_EQ(shown.Items.size(), 4u);
  EXPECT_EQ(shown.Items[0].Caption, "&Open");
  EXPECT_FALSE(shown.Items[1].Enabled);
  EXPECT_EQ(shown.Items[2].Items[0].Caption, "Deep");
  EXPECT_FALSE(shown.Items[3].Visible);
  EXPECT_FALSE(ws->ChoosePopupItem(std::string("Off")));
  EXPECT_FALSE(ws->ChoosePopupItem(std::string("Hidden")));
  // The refused choices left the popup open, and the search for a caption goes down into submenus.
  EXPECT_TRUE(ws->ChoosePopupItem(std::string("Deep")));
  EXPECT_TRUE(clicks.empty());
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, std::vector<std::string>{"Deep"});
  // A disabled item never clicks, also when clicked from code.
  off->Click();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuTest, AChoiceAfterTheItemOrMenuIsGoneDoesNothing) {
  TMenuItem* a = Item(menu->Items(), "A");
  Item(menu->Items(), "B");
  menu->Popup(0, 0);
  // The choice is accepted but its click still waits in the queue, so the item, and below the
  // whole menu, is gone before the click is delivered.
  ASSERT_TRUE(ws->ChoosePopupItem(std::string("A")));
  delete a;
  Application()->ProcessMessages();
  menu->Popup(0, 0);
  ASSERT_TRUE(ws->ChoosePopupItem(std::string("B")));
  delete menu;
  Application()->ProcessMessages();
  EXPECT_TRUE(clicks.empty());
}

// Every way a showing ends reports its close once, after the chosen item's
// OnClick: a choice, a dismissal, another showing in its place, and the
// menu freed while open (which reports at once, without OnClose).
TEST_F(MenuTest, ClosingIsReportedOnceHoweverTheMenuCloses) {
  Item(menu->Items(), "A");
  std::vector<std::string> log;
  menu->OnClose = [&](TObject*) { log.push_back("close"); };
  // Makes a callback that logs its own name, to tell one showing's close from another's.
  auto closed = [&](const char* name) { return [&log, name]() { log.push_back(name); }; };

  menu->Popup(0, 0, closed("first"));
  EXPECT_TRUE(menu->IsOpen());
  ASSERT_TRUE(ws->ChoosePopupItem(std::string("A")));
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
  EXPECT_EQ(log, (std::vector<std::string>{"close", "first"}));
  EXPECT_FALSE(menu->IsOpen());

  log.clear();
  menu->Popup(0, 0, closed("dismissed"));
  ws->DismissPopup();
  EXPECT_TRUE(log.empty());  // the close comes through the loop
  Application()->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"close", "dismissed"}));

  log.clear();
  menu->Popup(0, 0, closed("replaced"));
  // The second showing takes the place of the first, so only "replaced" is reported and the menu
  // counts as open for "second".
  menu->Popup(0, 0, closed("second"));
  Application()->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"close", "replaced"}));
  EXPECT_TRUE(menu->IsOpen());

  log.clear();
  delete menu;
  EXPECT_EQ(log, std::vector<std::string>{"second"});
  // The window system may still hold the popup of the deleted menu; dismissing it must not report
  // a second time.
  ws->DismissPopup();
  Application()->ProcessMessages();
  EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(MenuTest, AnExceptionFromOnClickIsReportedByTheLoop) {
  TMenuItem* a = Item(menu->Items(), "A");
  a->OnClick = [](TObject*) { throw EConvertError("no"); };
  std::vector<std::string> reports;
  // The loop passes the exception to this handler, so ProcessMessages returns normally.
  Application()->OnException = [&](TObject*, const std::exception& e) { reports.push_back(e.what()); };
  menu->Popup(0, 0);
  ws->ChoosePopupItem(std::string("A"));
  Application()->ProcessMessages();
  EXPECT_EQ(reports, std::vector<std::string>{"no"});
}

TEST_F(MenuTest, RadioItemsAndAutoCheck) {
  TMenuItem* r1 = Item(menu->Items(), "1");
  TMenuItem* r2 = Item(menu->Items(), "2");
  TMenuItem* other = Item(menu->Items(), "other group");
  for (TMenuItem* i : {r1, r2, other}) i->SetRadioItem(true);
  // r1 and r2 keep the same default group, so checking either one leaves this item alone.
  other->SetGroupIndex(1);
  other->SetChecked(true);
  r1->SetChecked(true);
  r2->SetAutoCheck(true);
  // AutoCheck makes the click check r2, which unchecks r1 in its group. Only r2 is logged, as
  // SetChecked fires no OnClick.
  r2->Click();
  EXPECT_FALSE(r1->Checked());
  EXPECT_TRUE(r2->Checked());
  EXPECT_TRUE(other->Checked());
  EXPECT_EQ(clicks, std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace zuvovez
