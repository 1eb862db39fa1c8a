// Drag and drop with injected input on a headless form: the events in the
// classic order, the threshold, accepting and refusing targets and the
// cursor that tells which, Escape, manual drags with a drag object of their
// own, and a source freed in the middle of its drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/DragDrop.h"
#include "zuvovez/host/controls/Screen.h"

namespace zuvovez {
namespace {

class DragDropTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 200, clWhite);
    source = Make("source", 10, 10);
    target = Make("target", 150, 10);
    other = Make("other", 150, 120);
    source->SetDragMode(dmAutomatic);
    // The second parameter is left alone, so the source itself is what the target's events get as
    // the dragged object.
    source->OnStartDrag = [this](TObject* s, TObject*&) { Log(s, "start"); };
    source->OnEndDrag = [this](TObject* s, TObject* t, int x, int y) {
      Log(s, "end " + NameOf(t) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    source->OnClick = [this](TObject* s) { Log(s, "click"); };
    target->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState state, bool& accept) {
      // Indexed by the drag state, so the names must stay in the order of the TDragState values.
      const char* names[] = {"enter", "leave", "move"};
      Log(s, std::string("over ") + names[state] + " " + NameOf(src) + " " + std::to_string(x) + "," +
                 std::to_string(y));
      // The flag is read on each call, so a test can change the answer in the middle of a drag.
      accept = acceptDrops;
    };
    target->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
      Log(s, "drop " + NameOf(src) + " " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  TCustomControl* Make(const std::string& name, int left, int top) {
    auto* c = new TCustomControl(form.get());
    c->SetName(name);
    c->SetBounds(left, top, 100, 60);
    c->SetParent(form.get());
    return c;
  }
  // The cast gives null both for a null object and for one that is not a component; the second
  // test tells "nil" from "object".
  static std::string NameOf(TObject* o) {
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name() : (o ? "object" : "nil");
  }
  void Log(TObject* sender, const std::string& what) { events.push_back(NameOf(sender) + ": " + what); }
  // Screen point of a client point of a control.
  TPoint At(TControl* c, int x, int y) { return c->ClientToScreen({x, y}); }
  // Injected input only waits in the queue. Each helper pumps the messages so that its events have
  // arrived before the next check.
  void Down(TPoint p) {
    ws->MouseDown(p);
    Application()->ProcessMessages();
  }
  void Move(TPoint p) {
    ws->MouseMove(p);
    Application()->ProcessMessages();
  }
  void Up(TPoint p) {
    ws->MouseUp(p);
    Application()->ProcessMessages();
  }
  // The shape last handed to the window system, which is what the user would see;
  // Screen()->Cursor() is checked separately.
  int Cursor() const { return ws->LastCursorShape().SystemId; }

  TCustomControl* source = nullptr;
  TCustomControl* target = nullptr;
  TCustomControl* other = nullptr;
  bool acceptDrops = true;
  std::vector<std::string> events;
};

TEST_F(DragDropTest, AutomaticDragDropsOnAnAcceptingTargetInTheClassicOrder) {
  Down(At(source, 20, 20));
  Move(At(source, 22, 22));  // within the threshold: nothing starts
  EXPECT_TRUE(events.empty());
  // A press in automatic mode already counts as dragging, while Started stays false until the
  // mouse has moved past the threshold.
  EXPECT_TRUE(source->Dragging());
  EXPECT_FALSE(CurrentDrag().Started);
  Move(At(source, 40, 20));
  EXPECT_EQ(Cursor(), crNoDrop);  // over the source itself, which does not accept
  Move(At(target, 5, 6));
  EXPECT_EQ(Cursor(), crDrag);
  Move(At(target, 7, 8));
  Up(At(target, 7, 8));
  // Entering gives an enter and a move at the same point. The release first repeats the move at
  // 7,8, then sends the leave before the drop, and the source hears of the end last.
  EXPECT_EQ(events, (std::vector<std::string>{"source: start", "target: over enter source 5,6",
                                              "target: over move source 5,6", "target: over move source 7,8",
                                              "target: over move source 7,8", "target: over leave source 7,8",
                                              "target: drop source 7,8", "source: end target 7,8"}));
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(Screen()->Cursor(), crDefault);
  // The press started a drag, so the release clicks nothing.
  Down(At(other, 5, 5));
  Up(At(other, 5, 5));
  EXPECT_EQ(events.back(), "source: end target 7,8");
}

TEST_F(DragDropTest, RefusedOrUnwatchedTargetsGetNoDrop) {
  acceptDrops = false;
  source->SetDragCursor(crHandPoint);
  Down(At(source, 20, 20));
  Move(At(target, 5, 5));
  EXPECT_EQ(Cursor(), crNoDrop);
  acceptDrops = true;
  Move(At(target, 6, 5));
  EXPECT_EQ(Cursor(), crHandPoint);  // the source's DragCursor
  // A control without OnDragOver accepts nothing: leave the target for it.
  Move(At(other, 5, 5));
  EXPECT_EQ(Cursor(), crNoDrop);
  events.clear();
  // With no accepting target the drag ends with nil and 0,0, whatever the position of the mouse.
  Up(At(other, 5, 5));
  EXPECT_EQ(events, (std::vector<std::string>{"source: end nil 0,0"}));
}

TEST_F(DragDropTest, EscapeCancelsTheDrag) {
  Down(At(source, 20, 20));
  Move(At(target, 5, 5));
  events.clear();
  // The button is still down here. The target gets its leave at the last drag position, 5,5,
  // before the source is told of the end.
  ws->PressKey(VK_ESCAPE);
  Application()->ProcessMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"target: over leave source 5,5", "source: end nil 0,0"}));
  EXPECT_FALSE(source->Dragging());
  events.clear();
  // The late release belongs to a drag that is already over, so it must bring neither a second end
  // nor a click.
  Up(At(target, 5, 5));
  EXPECT_TRUE(events.empty());
}

TEST_F(DragDropTest, ManualDragWithADragObjectOfItsOwn) {
  source->SetDragMode(dmManual);
  // The payload has no owner and lives on the stack, so the drag has to be over before this test
  // returns; the release below sees to that.
  TComponent payload(nullptr);
  payload.SetName("payload");
  source->OnStartDrag = [&](TObject*, TObject*& dragObject) { dragObject = &payload; };
  source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(true); };
  Down(At(source, 20, 20));
  EXPECT_TRUE(CurrentDrag().Started);  // immediate: no threshold
  EXPECT_EQ(CurrentDrag().DragObject, &payload);
  Move(At(target, 1, 2));
  Up(At(target, 1, 2));
  EXPECT_EQ(events.back(), "source: end target 1,2");
  // The target is given the payload as the dragged object, while the end event still comes from
  // the control that began the drag.
  EXPECT_EQ(events[events.size() - 2], "target: drop payload 1,2");
  // A manual control clicks as usual.
  events.clear();
  // Without this handler the press no longer calls BeginDrag, and in manual mode nothing else
  // starts a drag.
  source->OnMouseDown = nullptr;
  Down(At(source, 5, 5));
  Up(At(source, 5, 5));
  EXPECT_EQ(events, std::vector<std::string>{"source: click"});
}

TEST_F(DragDropTest, ASourceFreedDuringItsDragEndsIt) {
  target->OnDragOver = [this](TObject*, TObject*, int, int, TDragState state, bool& accept) {
    accept = true;
    // The first move onto the target sends enter and then move, so the source goes while that drag
    // event is still being handled. Clearing the pointer keeps later moves from deleting it again.
    if (state == dsDragMove && source) {
      delete source;
      source = nullptr;
    }
  };
  Down(At(source, 20, 20));
  Move(At(target, 5, 5));
  EXPECT_EQ(source, nullptr);
  // Movement and release go on after the source is gone and must find no drag left to act on.
  Move(At(target, 8, 5));
  Up(At(target, 8, 5));
  EXPECT_EQ(CurrentDrag().Source, nullptr);
  EXPECT_EQ(Screen()->Cursor(), crDefault);
  // The form takes input again.
  bool clicked = false;
  other->OnClick = [&](TObject*) { clicked = true; };
  Down(At(other, 5, 5));
  Up(At(other, 5, 5));
  // The click arrives only if the ended drag no longer holds on to the mouse input.
  EXPECT_TRUE(clicked);
}

TEST_F(DragDropTest, NothingDragsWhileDesigning) {
  // Set before the press, since it is the press that would begin an automatic drag.
  form->SetDesigning(true);
  Down(At(source, 20, 20));
  Move(At(target, 5, 5));
  EXPECT_FALSE(source->Dragging());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace zuvovez
