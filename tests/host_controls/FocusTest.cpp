// Keyboard and focus: SetFocus with its messages and OnEnter/OnExit, Tab
// and Shift+Tab through tab stops in TabOrder (depth first through
// containers), arrow keys that go to the focused control only when it asks
// for them with WM_GETDLGCODE, key events and characters, and handlers that
// delete the focused control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

class TEdit : public TCustomControl {
 public:
  TEdit(TWinControl* parent, const std::string& name, std::vector<std::string>* log, int x = 0)
      : TCustomControl(parent->Owner() ? parent->Owner() : parent), log_(log), tag_(name) {
    SetName(name);
    SetBounds(x, 0, 20, 20);
    SetParent(parent);
    SetTabStop(true);
  }
  std::intptr_t dlgCode = 0;
  std::u32string typed;
  std::vector<TKey> keys;

 protected:
  void WMSetFocus(TMessage& m) override {
    log_->push_back(tag_ + ":setfocus");
    TCustomControl::WMSetFocus(m);
  }
  void WMKillFocus(TMessage& m) override {
    log_->push_back(tag_ + ":killfocus");
    TCustomControl::WMKillFocus(m);
  }
  void WMGetDlgCode(TMessage& m) override { m.Result = dlgCode; }
  void DoEnter() override {
    log_->push_back(tag_ + ":enter");
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    log_->push_back(tag_ + ":exit");
    TCustomControl::DoExit();
  }
  void KeyDown(TKey& key, TShiftState shift) override {
    keys.push_back(key);
    TCustomControl::KeyDown(key, shift);
  }
  void KeyPress(char32_t& key) override {
    typed.push_back(key);
    TCustomControl::KeyPress(key);
  }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    form->Show();
  }
  void TearDown() override { delete form; }
  void Key(TKey k, TShiftState s = {}) {
    ws->KeyDown(k, s);
    ws->KeyUp(k, s);
    Application()->ProcessMessages();
  }
  std::string FocusName() const {
    TWinControl* f = GetFocus();
    return f ? f->Name() : "<none>";
  }
  THeadlessWindowSystem* ws = nullptr;
  TForm* form = nullptr;
  std::vector<std::string> log;
};

TEST_F(FocusTest, SetFocusSendsKillThenSetThenExitAndEnter) {
  TCustomControl* box = new TCustomControl(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 100, 100);
  TEdit* e1 = new TEdit(form, "e1", &log);
  TEdit* e2 = new TEdit(box, "e2", &log);
  e1->SetFocus();
  EXPECT_TRUE(e1->Focused());
  EXPECT_EQ(GetFocus(), e1);
  log.clear();
  e2->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"e1:killfocus", "e2:setfocus", "e1:exit", "e2:enter"}));
  EXPECT_TRUE(e2->Focused());
  EXPECT_FALSE(e1->Focused());

  // A control that cannot take the focus refuses it with an error.
  e1->SetEnabled(false);
  EXPECT_FALSE(e1->CanFocus());
  EXPECT_THROW(e1->SetFocus(), EInvalidOperation);
  // Hiding the focused control's container moves the focus to the form.
  box->SetVisible(false);
  EXPECT_EQ(GetFocus(), form);
}

TEST_F(FocusTest, TabAndShiftTabFollowTabOrderDepthFirst) {
  TCustomControl* box = new TCustomControl(form);
  box->SetName("box");
  box->SetParent(form);
  box->SetBounds(0, 50, 100, 100);
  TEdit* c = new TEdit(form, "c", &log);
  TEdit* a = new TEdit(form, "a", &log);
  TEdit* inner2 = new TEdit(box, "inner2", &log);
  TEdit* inner1 = new TEdit(box, "inner1", &log);
  TEdit* skipped = new TEdit(form, "skipped", &log);
  skipped->SetTabStop(false);
  a->SetTabOrder(0);
  box->SetTabOrder(1);  // not a tab stop itself, but its children are
  inner1->SetTabOrder(0);
  c->SetTabOrder(2);
  EXPECT_EQ(inner2->TabOrder(), 1);

  std::vector<std::string> order;
  for (int i = 0; i < 6; ++i) {
    Key(VK_TAB);
    order.push_back(FocusName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a", "inner1", "inner2", "c", "a", "inner1"}));
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(FocusName(), "a");
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(FocusName(), "c");
  // The consumed Tab produces no character for the control.
  ws->KeyDown(VK_TAB);
  ws->Char("\t");
  Application()->ProcessMessages();
  EXPECT_TRUE(a->typed.empty() && c->typed.empty() && inner1->typed.empty());
}

TEST_F(FocusTest, ArrowKeysMoveTheFocusUnlessTheControlWantsThem) {
  TEdit* a = new TEdit(form, "a", &log, 0);
  TEdit* b = new TEdit(form, "b", &log, 30);
  TEdit* c = new TEdit(form, "c", &log, 60);
  c->SetTabStop(false);  // arrows move among siblings, tab stop or not
  a->SetFocus();
  Key(VK_RIGHT);
  EXPECT_EQ(FocusName(), "b");
  EXPECT_TRUE(a->keys.empty() && b->keys.empty());
  Key(VK_DOWN);
  EXPECT_EQ(FocusName(), "c");
  Key(VK_RIGHT);
  EXPECT_EQ(FocusName(), "a");
  Key(VK_LEFT);
  EXPECT_EQ(FocusName(), "c");

  c->dlgCode = DLGC_WANTARROWS;
  Key(VK_LEFT);
  EXPECT_EQ(FocusName(), "c");
  EXPECT_EQ(c->keys, (std::vector<TKey>{VK_LEFT}));
  // Wanting arrows does not mean wanting Tab.
  Key(VK_TAB);
  EXPECT_EQ(FocusName(), "a");
}

TEST_F(FocusTest, KeysAndCharactersReachTheFocusedControlAndItsEvents) {
  TEdit* a = new TEdit(form, "a", &log);
  a->SetFocus();
  std::vector<std::string> events;
  a->OnKeyDown = [&](TObject*, TKey& k, TShiftState s) {
    events.push_back("down " + std::to_string(k) + (s.Contains(ssCtrl) ? " ctrl" : ""));
  };
  a->OnKeyUp = [&](TObject*, TKey& k, TShiftState) { events.push_back("up " + std::to_string(k)); };
  a->OnKeyPress = [&](TObject*, char32_t& ch) {
    events.push_back("press " + std::to_string(static_cast<int>(ch)));
    if (ch == U'x') ch = 0;
  };
  ws->KeyDown('A', {ssCtrl});
  ws->Char("\xC3\xA9");  // é
  ws->KeyUp('A', {ssCtrl});
  Application()->ProcessMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"down 65 ctrl", "press 233", "up 65"}));
  EXPECT_EQ(a->typed, U"\u00e9");

  // Enter and Escape are offered to the form as dialog keys first; nobody
  // takes them here, so the control gets them.
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  EXPECT_EQ(a->keys, (std::vector<TKey>{'A', VK_RETURN, VK_ESCAPE}));

  // KeyPreview lets the form see keys first and swallow them.
  form->SetKeyPreview(true);
  form->OnKeyDown = [](TObject*, TKey& k, TShiftState) {
    if (k == 'Q') k = 0;
  };
  Key('Q');
  Key('W');
  EXPECT_EQ(a->keys, (std::vector<TKey>{'A', VK_RETURN, VK_ESCAPE, 'W'}));
}

TEST_F(FocusTest, ActivationAndDeletionOfTheFocusedControl) {
  TEdit* a = new TEdit(form, "a", &log);
  a->SetFocus();
  log.clear();
  ws->FocusWindow(0);  // another application takes the keyboard
  Application()->ProcessMessages();
  EXPECT_EQ(GetFocus(), nullptr);
  ws->FocusWindow(form->WindowId());
  Application()->ProcessMessages();
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(log, (std::vector<std::string>{"a:killfocus", "a:setfocus"}));

  a->OnKeyDown = [&](TObject*, TKey&, TShiftState) { delete a; };
  Key('Z');
  EXPECT_EQ(GetFocus(), form);
  EXPECT_EQ(form->ControlCount(), 0);
}

}  // namespace
}  // namespace zuvovez
