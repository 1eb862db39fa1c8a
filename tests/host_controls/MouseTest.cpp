// Mouse routing: hit testing down to windowless controls, capture while the
// left button is held, enter and leave, click and double-click rules, the
// wheel, cursors and confinement, and handlers that delete what they were
// called on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

// Logs every mouse event method and component message it receives.
class TProbe : public TGraphicControl {
 public:
  TProbe(TComponent* owner, TWinControl* parent, TRect bounds, std::vector<std::string>* log,
         std::string name)
      : TGraphicControl(owner), log_(log), tag_(std::move(name)) {
    SetBoundsRect(bounds);
    SetParent(parent);
  }
  void SetStyleFlag(TControlStyleFlag f, bool on) {
    TControlStyle s = ControlStyle();
    if (on)
      s.Include(f);
    else
      s.Exclude(f);
    SetControlStyle(s);
  }
  TPoint last;

 protected:
  void Add(const std::string& s) { log_->push_back(tag_ + ":" + s); }
  void MouseDown(TMouseButton b, TShiftState shift, int x, int y) override {
    last = {x, y};
    Add(std::string(b == mbLeft    ? "down"
                    : b == mbRight ? "rdown"
                                   : "mdown") +
        (shift.Contains(ssDouble) ? "2" : ""));
    TGraphicControl::MouseDown(b, shift, x, y);
  }
  void MouseUp(TMouseButton b, TShiftState shift, int x, int y) override {
    last = {x, y};
    Add(b == mbLeft ? "up" : "rup");
    TGraphicControl::MouseUp(b, shift, x, y);
  }
  void MouseMove(TShiftState shift, int x, int y) override {
    last = {x, y};
    Add("move");
    TGraphicControl::MouseMove(shift, x, y);
  }
  void Click() override {
    Add("click");
    TGraphicControl::Click();
  }
  void DblClick() override {
    Add("dblclick");
    TGraphicControl::DblClick();
  }
  void CMMouseEnter(TMessage& m) override {
    Add("enter");
    TGraphicControl::CMMouseEnter(m);
  }
  void CMMouseLeave(TMessage& m) override {
    Add("leave");
    TGraphicControl::CMMouseLeave(m);
  }
  void WMCancelMode(TMessage& m) override {
    Add("cancel");
    TGraphicControl::WMCancelMode(m);
  }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

class TWinProbe : public TCustomControl {
 public:
  TWinProbe(TComponent* owner, TWinControl* parent, TRect bounds, std::vector<std::string>* log)
      : TCustomControl(owner), log_(log) {
    SetBoundsRect(bounds);
    SetParent(parent);
  }

 protected:
  void MouseDown(TMouseButton, TShiftState, int x, int y) override {
    log_->push_back("win:down@" + std::to_string(x) + "," + std::to_string(y));
  }

 private:
  std::vector<std::string>* log_;
};

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    form = new TForm(nullptr);
    form->SetBounds(100, 100, 200, 150);
    form->Show();
    a = new TProbe(form, form, Bounds(10, 10, 40, 40), &log, "a");
    b = new TProbe(form, form, Bounds(30, 30, 40, 40), &log, "b");  // over a
  }
  void TearDown() override {
    delete formRef.Get();
    ResetApplication();
  }
  // Screen point of a form client point.
  TPoint S(int x, int y) const { return {100 + x, 100 + y}; }
  void Run() { Application()->ProcessMessages(); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  using V = std::vector<std::string>;

  THeadlessWindowSystem* ws = nullptr;
  TForm* form = nullptr;
  TComponentRef<TForm> formRef{nullptr};
  TProbe* a = nullptr;
  TProbe* b = nullptr;
  std::vector<std::string> log;

 public:
  MouseTest() = default;
};

TEST_F(MouseTest, TopmostControlUnderThePointerGetsTheEventInItsCoordinates) {
  formRef = form;
  ws->MouseMove(S(35, 35));
  Run();
  EXPECT_EQ(Take(), (V{"b:enter", "b:move"}));
  EXPECT_EQ(b->last, TPoint(5, 5));
  ws->MouseMove(S(15, 15));
  Run();
  EXPECT_EQ(Take(), (V{"b:leave", "a:enter", "a:move"}));
  // A disabled control is passed over for input: the one beneath gets it
  // (enter and leave still follow the pointer over the disabled one).
  b->SetEnabled(false);
  ws->Click(S(35, 35));
  Run();
  EXPECT_EQ(Take(), (V{"a:leave", "b:enter", "a:move", "a:down", "a:click", "a:up"}));
  EXPECT_EQ(a->last, TPoint(25, 25));
  // Over nothing but the form the controls hear a leave.
  ws->MouseMove(S(150, 120));
  Run();
  EXPECT_EQ(Take(), (V{"b:leave"}));
  EXPECT_EQ(form->MouseControl(), form);
}

TEST_F(MouseTest, ClickNeedsPressAndReleaseInsideAndCaptureFollowsTheButton) {
  formRef = form;
  ws->MouseDown(S(15, 15));
  Run();
  EXPECT_EQ(a->MouseCapture(), true);
  Take();
  // Dragged over b: the captured control keeps getting the moves, in its own
  // coordinates, and the release outside does not click.
  ws->MouseMove(S(60, 60));
  ws->MouseUp(S(60, 60));
  Run();
  EXPECT_EQ(Take(), (V{"a:move", "a:up"}));  // no enter or leave while captured
  EXPECT_EQ(a->last, TPoint(50, 50));
  EXPECT_FALSE(a->MouseCapture());

  // Without csCaptureMouse the release goes to the control under the pointer
  // and neither control clicks.
  a->SetStyleFlag(csCaptureMouse, false);
  ws->MouseMove(S(15, 15));
  ws->MouseDown(S(15, 15));
  ws->MouseMove(S(60, 60));
  ws->MouseUp(S(60, 60));
  ws->MouseMove(S(15, 15));
  ws->MouseDown(S(15, 15));  // a second press on a: it would click if the
  ws->MouseUp(S(15, 15));    // first press were still armed
  Run();
  std::vector<std::string> got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "a:click"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "b:click"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "b:up"), 1);

  // Without csClickEvents there is no click at all.
  a->SetStyleFlag(csClickEvents, false);
  ws->Click(S(15, 15));
  Run();
  got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "a:click"), 0);
}

// A control that loses the capture because it, an ancestor or the form
// goes away hears WM_CANCELMODE, so that it can end a drag (and release a
// confined pointer); its half-done click is forgotten.
TEST_F(MouseTest, CaptureTakenAwaySendsCancelMode) {
  formRef = form;
  ws->MouseDown(S(15, 15));
  Run();
  ASSERT_TRUE(a->MouseCapture());
  Take();
  a->Hide();
  EXPECT_EQ(Take(), (V{"a:cancel"}));
  EXPECT_EQ(form->CaptureControl(), nullptr);
  a->Show();
  ws->MouseUp(S(15, 15));
  Run();
  EXPECT_EQ(Take(), (V{"a:enter", "a:up"}));  // no click from the cancelled press

  ws->MouseDown(S(15, 15));
  Run();
  ASSERT_TRUE(a->MouseCapture());
  Take();
  a->SetParent(nullptr);
  EXPECT_EQ(Take(), (V{"a:cancel"}));
  a->SetParent(form);

  ws->MouseDown(S(15, 15));
  Run();
  ASSERT_TRUE(a->MouseCapture());
  Take();
  form->Hide();
  EXPECT_EQ(Take(), (V{"a:cancel"}));
  EXPECT_EQ(form->CaptureControl(), nullptr);

  // Releasing the capture in the ordinary way cancels nothing.
  form->Show();
  ws->MouseDown(S(15, 15));
  ws->MouseUp(S(15, 15));
  Run();
  const std::vector<std::string> got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "a:cancel"), 0);
}

TEST_F(MouseTest, DoubleClicksNeedCsDoubleClicks) {
  formRef = form;
  ws->MouseMove(S(15, 15));
  Run();
  Take();
  // Click fires on the release, before OnMouseUp; the release after the
  // double click does not click again.
  ws->DoubleClick(S(15, 15));
  Run();
  EXPECT_EQ(Take(), (V{"a:down", "a:click", "a:up", "a:dblclick", "a:down2", "a:up"}));
  a->SetStyleFlag(csDoubleClicks, false);
  ws->DoubleClick(S(15, 15));
  Run();
  // The second press arrives as a plain one and clicks again.
  EXPECT_EQ(Take(), (V{"a:down", "a:click", "a:up", "a:down", "a:click", "a:up"}));
}

TEST_F(MouseTest, WindowedChildrenAreHitBeforeWindowlessOnesAndDisabledWindowsEatInput) {
  formRef = form;
  TWinProbe* w = new TWinProbe(form, form, Bounds(20, 20, 30, 30), &log);
  ws->MouseDown(S(25, 25));
  ws->MouseUp(S(25, 25));
  Run();
  EXPECT_EQ(Take(), (V{"win:down@5,5"}));
  w->SetEnabled(false);
  ws->MouseDown(S(25, 25));
  ws->MouseUp(S(25, 25));
  Run();
  EXPECT_TRUE(Take().empty());
}

TEST_F(MouseTest, DesigningControlsDoNotSeeTheMouse) {
  formRef = form;
  a->SetDesigning(true);
  ws->Click(S(15, 15));
  Run();
  for (const std::string& s : Take()) EXPECT_TRUE(s == "a:enter") << s;
}

TEST_F(MouseTest, WheelGoesToTheControlUnderThePointerThenToItsParents) {
  formRef = form;
  int formDelta = 0;
  form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    formDelta = delta;
    handled = true;
  };
  ws->MouseWheel(S(15, 15), -120);
  Run();
  EXPECT_EQ(formDelta, -120);  // a does not handle it
  bool aGot = false;
  a->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { aGot = handled = true; };
  formDelta = 0;
  ws->MouseWheel(S(15, 15), -120);
  Run();
  EXPECT_TRUE(aGot);
  EXPECT_EQ(formDelta, 0);
}

TEST_F(MouseTest, CursorOfTheControlUnderThePointerAndConfinement) {
  formRef = form;
  a->SetCursor(crHandPoint);
  ws->MouseMove(S(15, 15));
  Run();
  EXPECT_EQ(ws->Window(form->WindowId())->Cursor.SystemId, crHandPoint);
  ws->MouseMove(S(150, 120));
  Run();
  EXPECT_EQ(ws->Window(form->WindowId())->Cursor.SystemId, crDefault);

  const TRect r(100, 100, 150, 150);
  ClipCursor(&r);
  ws->MouseMove(S(190, 140));
  TPoint p;
  GetCursorPos(p);
  EXPECT_TRUE(PtInRect(r, p));
  ClipCursor(nullptr);
  ws->MouseMove(S(190, 140));
  GetCursorPos(p);
  EXPECT_EQ(p, S(190, 140));
}

TEST_F(MouseTest, HandlersMayDeleteTheControlOrTheForm) {
  formRef = form;
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { delete a; };
  ws->Click(S(15, 15));
  Run();
  EXPECT_EQ(form->ControlCount(), 1);
  b->OnClick = [&](TObject*) { delete form; };
  ws->Click(S(35, 35));
  Run();
  EXPECT_FALSE(formRef);
}

}  // namespace
}  // namespace zuvovez
