// Control geometry and properties: bounds and client coordinates, Align and
// anchors, constraints and AutoSize, ParentColor and ParentFont with their
// messages, the caption that follows the name, the parent and owner links
// and the messages that handlers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

// Records the messages and notifications a control gets.
class TSpy : public TCustomControl {
 public:
  explicit TSpy(TComponent* owner) : TCustomControl(owner) {}
  std::vector<std::string> log;

 protected:
  // Each entry is logged before the inherited handler runs, so whatever that handler sets off in
  // turn lands later in the log: a resize reads "WM_SIZE 30x40" and then "Resize".
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case WM_SIZE:
        // LParam carries the new size packed as a point, X for the width and Y for the height.
        log.push_back("WM_SIZE " + std::to_string(LParamToPoint(m.LParam).X) + "x" +
                      std::to_string(LParamToPoint(m.LParam).Y));
        break;
      case WM_MOVE:
        log.push_back("WM_MOVE");
        break;
      case CM_TEXTCHANGED:
        log.push_back("CM_TEXTCHANGED");
        break;
      case CM_FONTCHANGED:
        log.push_back("CM_FONTCHANGED");
        break;
      case CM_COLORCHANGED:
        log.push_back("CM_COLORCHANGED");
        break;
      case CM_ENABLEDCHANGED:
        log.push_back("CM_ENABLEDCHANGED");
        break;
      case CM_VISIBLECHANGED:
        log.push_back("CM_VISIBLECHANGED");
        break;
      default:
        break;
    }
    TCustomControl::WndProc(m);
  }
  void Resize() override {
    log.push_back("Resize");
    TCustomControl::Resize();
  }
};

// The form is the owner passed to nearly every control here, so deleting it in TearDown frees the
// controls a test leaves behind. A test that deletes one itself relies on the destructor taking it
// off the form's component list.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless window system has to be in place before the form is made, as the form gets its
    // window from it.
    UseHeadless();
    form = new TForm(nullptr);
    // The tests count on these numbers: the form's origin is (200, 100) on the screen and its
    // client area is the full 300 x 200, with no border taken off.
    form->SetBounds(200, 100, 300, 200);
  }
  void TearDown() override { delete form; }
  TForm* form = nullptr;
};

TEST_F(ControlTest, BoundsClientAndScreenCoordinates) {
  TSpy* panel = new TSpy(form);
  panel->SetParent(form);
  panel->SetBounds(10, 20, 100, 50);
  TGraphicControl* g = new TGraphicControl(form);
  g->SetParent(panel);
  g->SetBounds(5, 6, 7, 8);
  // Right and bottom are one past the last pixel: 5 + 7 = 12 and 6 + 8 = 14.
  EXPECT_EQ(g->BoundsRect(), TRect(5, 6, 12, 14));
  EXPECT_EQ(g->ClientRect(), TRect(0, 0, 7, 8));
  EXPECT_EQ(g->ClientOrigin(), TPoint(200 + 10 + 5, 100 + 20 + 6));
  // The origin (215, 126) plus the client point (1, 1); ScreenToClient must undo exactly this sum.
  EXPECT_EQ(g->ClientToScreen({1, 1}), TPoint(216, 127));
  EXPECT_EQ(g->ScreenToClient({216, 127}), TPoint(1, 1));
  // Form coordinates leave out the form's own place on the screen: 10 + 5 and 20 + 6.
  EXPECT_EQ(g->FormOrigin(), TPoint(15, 26));
  g->SetClientWidth(30);
  g->SetClientHeight(3);
  EXPECT_EQ(g->Width(), 30);
  EXPECT_EQ(g->Height(), 3);
  // Cut by the panel: only the part inside it can be drawn on.
  g->SetLeft(90);
  // In form coordinates the control now spans 100 to 130, but the panel ends at 10 + 100 = 110, so
  // 20 of its 30 pixels are cut off. Its height of 3 fits, giving 26 to 29.
  EXPECT_EQ(g->VisibleFormRect(), TRect(100, 26, 110, 29));
  // Negative sizes are taken as zero.
  g->SetBounds(0, 0, -5, -1);
  EXPECT_EQ(g->Width(), 0);
  EXPECT_EQ(g->Height(), 0);
}

// Sizes are painted through bitmaps of that size, so a size no bitmap can
// take is refused at the setter with the bitmap's own error and the control
// keeps its size; before, it was accepted and the saved form could not be
// read back. Positions at the integer limits are kept, their far edges
// saturated, and a form squeezed to nothing still shows and paints.
TEST_F(ControlTest, SizesABitmapCannotTakeAreRefusedAndExtremePositionsStayInOrder) {
  auto* c = new TSpy(form);
  c->SetParent(form);
  // The width of 70 and height of 80 come back in the messages below: a setter that changes one
  // side is judged together with the side that stays.
  c->SetBounds(5, 6, 70, 80);
  // The rows share one control and run in order, so a refused call that left something changed
  // would also disturb the rows after it.
  struct {
    const char* what;
    std::function<void()> set;
    const char* message;
  } refused[] = {
      {"Width", [&] { c->SetWidth(INT_MAX); }, "Cannot create a bitmap of 2147483647 x 80 pixels"},
      {"Height", [&] { c->SetHeight(40000); }, "Cannot create a bitmap of 70 x 40000 pixels"},
      {"area", [&] { c->SetBounds(0, 0, 32768, 32768); }, "Cannot create a bitmap of 32768 x 32768 pixels"},
      {"MinWidth", [&] { c->Constraints()->SetMinWidth(INT_MAX); },
       "Cannot create a bitmap of 2147483647 x 80 pixels"},
      {"MinHeight", [&] { c->Constraints()->SetMinHeight(INT_MAX); },
       "Cannot create a bitmap of 70 x 2147483647 pixels"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    try {
      r.set();
      // Reached only if the setter did not throw. An exception of another type is not caught here
      // and fails the test by itself.
      ADD_FAILURE() << "accepted";
    } catch (const EOutOfResources& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
    // Bounds takes a width and height where TRect takes far edges. The position must survive too:
    // the "area" row asks for (0, 0) and the control still has to be at (5, 6).
    EXPECT_EQ(c->BoundsRect(), Bounds(5, 6, 70, 80));
    // A refused minimum must not be stored either, or a later resize would run into it again.
    EXPECT_EQ(c->Constraints()->MinWidth(), 0);
    EXPECT_EQ(c->Constraints()->MinHeight(), 0);
  }
  // INT_MAX + 70 does not fit an int, so the far edge has to stop at the limit instead of wrapping
  // round to a negative number. Near and far edge may then be equal, hence the "less or equal"
  // checks.
  for (TPoint at : {TPoint{INT_MAX, INT_MAX}, TPoint{INT_MAX - 10, INT_MIN}, TPoint{INT_MIN, INT_MIN}}) {
    c->SetBounds(at.X, at.Y, 70, 80);
    EXPECT_EQ(c->Left(), at.X);
    EXPECT_LE(c->BoundsRect().Left, c->BoundsRect().Right);
    EXPECT_LE(c->BoundsRect().Top, c->BoundsRect().Bottom);
    (void)c->ClientToScreen({INT_MAX, INT_MAX});
    // There is nothing to compare here: the paint passes only have to get through with a control
    // at such a position.
    form->Show();
    form->Invalidate();
    form->PaintPending();
  }
  for (TPoint size : {TPoint{0, 100}, TPoint{100, 0}, TPoint{0, 0}}) {
    form->SetBounds(10, 10, size.X, size.Y);
    form->Invalidate();
    form->PaintPending();
  }
}

TEST_F(ControlTest, SizeMessagesOnlyForWindowsAndOnlyWhenChanged) {
  TSpy* s = new TSpy(form);
  s->SetParent(form);  // the form's window exists: the child's is created at once
  ASSERT_TRUE(s->HandleAllocated());
  // Creating the window has already logged messages of its own; they are dropped so that the next
  // check sees the one SetBounds call alone.
  s->log.clear();
  s->SetBounds(1, 2, 30, 40);
  EXPECT_EQ(s->log, (std::vector<std::string>{"WM_MOVE", "WM_SIZE 30x40", "Resize"}));
  s->log.clear();
  // The first call repeats the current bounds and must log nothing; the second changes the
  // position alone. Together they leave a single WM_MOVE and no size message.
  s->SetBounds(1, 2, 30, 40);
  s->SetLeft(5);
  EXPECT_EQ(s->log, (std::vector<std::string>{"WM_MOVE"}));

  // A control that is not on a window gets its first size message when its
  // window is created.
  TSpy* loose = new TSpy(form);
  loose->SetBounds(0, 0, 11, 12);
  EXPECT_FALSE(loose->HandleAllocated());
  loose->log.clear();
  loose->SetParent(form);
  // A search instead of an exact comparison, because setting the parent may log other entries
  // around the size message.
  EXPECT_NE(std::find(loose->log.begin(), loose->log.end(), "WM_SIZE 11x12"), loose->log.end());
}

TEST_F(ControlTest, LoadingDefersTheWindowAndTheLayoutUntilLoaded) {
  TSpy* panel = new TSpy(form);
  // The loading state has to be set before the parent. The form's window already exists, so
  // SetParent would otherwise create the panel's window at once.
  panel->SetLoadingState(true);
  panel->SetParent(form);
  TGraphicControl* kid = new TGraphicControl(form);
  kid->SetParent(panel);
  kid->SetAlign(alClient);
  panel->SetBounds(0, 0, 80, 40);
  EXPECT_FALSE(panel->HandleAllocated());
  // Without the loading state alClient would have stretched the child to the panel's 80 x 40 by
  // now.
  EXPECT_EQ(kid->Width(), 0);
  panel->log.clear();
  // The checks follow both calls, so they fix the state once loading is over but not which of the
  // two calls brings it about.
  panel->Loaded();
  panel->SetLoadingState(false);
  EXPECT_TRUE(panel->HandleAllocated());
  EXPECT_EQ(panel->log.front(), "WM_SIZE 80x40");
  EXPECT_EQ(kid->BoundsRect(), TRect(0, 0, 80, 40));
}

TEST_F(ControlTest, AlignFillsTheClientAreaInOrder) {
  // The size is given before the alignment because part of it survives: top and bottom controls
  // keep their height, left and right ones their width, and the other side is stretched.
  auto make = [&](TAlign a, int w, int h) {
    TGraphicControl* c = new TGraphicControl(form);
    c->SetBounds(0, 0, w, h);
    c->SetParent(form);
    c->SetAlign(a);
    return c;
  };
  TControl* top = make(alTop, 10, 20);
  TControl* bottom = make(alBottom, 10, 30);
  TControl* left = make(alLeft, 40, 10);
  TControl* right = make(alRight, 50, 10);
  TControl* client = make(alClient, 1, 1);
  // Top and bottom take the full width first, leaving 20 to 170 for the sides. Left and right then
  // take 40 and 50 of the 300, so the client control gets 40 to 250.
  EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 300, 20));
  EXPECT_EQ(bottom->BoundsRect(), TRect(0, 170, 300, 200));
  EXPECT_EQ(left->BoundsRect(), TRect(0, 20, 40, 170));
  EXPECT_EQ(right->BoundsRect(), TRect(250, 20, 300, 170));
  EXPECT_EQ(client->BoundsRect(), TRect(40, 20, 250, 170));
  form->SetBounds(200, 100, 400, 250);
  EXPECT_EQ(client->BoundsRect(), TRect(40, 20, 350, 220));
  EXPECT_EQ(bottom->BoundsRect(), TRect(0, 220, 400, 250));
  // A second top control placed below the first stays below it.
  TControl* top2 = make(alNone, 10, 5);
  // The position at the moment of aligning decides the order among top controls. At 100 it lies
  // below the first one, so it is stacked at 20 and not at 0.
  top2->SetTop(100);
  top2->SetAlign(alTop);
  EXPECT_EQ(top2->BoundsRect(), TRect(0, 20, 400, 25));
  EXPECT_EQ(left->Top(), 25);
  // Hiding an aligned control gives its room back.
  top->SetVisible(false);
  EXPECT_EQ(top2->Top(), 0);
}

TEST_F(ControlTest, AdjustClientRectShrinksTheAlignArea) {
  class TFramed : public TCustomControl {
   public:
    using TCustomControl::TCustomControl;
    int frame = 0;
    // The inherited adjustment comes first and the frame is taken off what it leaves. InflateRect
    // with negative amounts shrinks the rectangle on each side.
    void AdjustClientRect(TRect& r) override {
      TCustomControl::AdjustClientRect(r);
      InflateRect(r, -frame, -frame);
    }
  };
  TFramed* p = new TFramed(form);
  p->SetParent(form);
  p->SetBounds(0, 0, 100, 60);
  TGraphicControl* c = new TGraphicControl(form);
  c->SetParent(p);
  c->SetAlign(alClient);
  EXPECT_EQ(c->BoundsRect(), TRect(0, 0, 100, 60));
  p->frame = 3;
  // The frame is a plain field, so changing it does not start a layout; the new area takes effect
  // only when Realign asks for it.
  p->Realign();
  EXPECT_EQ(c->BoundsRect(), TRect(3, 3, 97, 57));
}

TEST_F(ControlTest, AnchorsFollowTheParentsSize) {
  // The parent grows by 100 x 50. An edge anchored right or bottom moves by that much (30 becomes
  // 130), one anchored left or top stays, and with neither side the control shifts by half the
  // growth, from 10 to 60.
  struct Case {
    TAnchors anchors;
    TRect after;
  } cases[] = {
      {TAnchors{akLeft, akTop}, TRect(10, 10, 30, 30)},
      {TAnchors{akRight, akBottom}, TRect(110, 60, 130, 80)},
      {TAnchors{akLeft, akTop, akRight, akBottom}, TRect(10, 10, 130, 80)},
      {TAnchors{akTop}, TRect(60, 10, 80, 30)},  // neither side: keeps its place relative to the middle
  };
  for (const Case& c : cases) {
    TSpy* p = new TSpy(form);
    p->SetParent(form);
    p->SetBounds(0, 0, 100, 50);
    TGraphicControl* g = new TGraphicControl(form);
    g->SetParent(p);
    g->SetBounds(10, 10, 20, 20);
    // The anchors must be set before the parent is resized, since they keep the distances that
    // hold at that time.
    g->SetAnchors(c.anchors);
    p->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(g->BoundsRect(), c.after);
    delete p;
  }
}

TEST_F(ControlTest, ConstraintsCanResizeAndAutoSize) {
  TGraphicControl* g = new TGraphicControl(form);
  g->SetParent(form);
  g->SetBounds(0, 0, 50, 50);
  g->Constraints()->SetMaxWidth(40);  // applied at once
  EXPECT_EQ(g->Width(), 40);
  g->Constraints()->SetMinHeight(10);
  // Both limits act on one call: 100 is cut to the maximum of 40 and 2 is raised to the minimum of
  // 10.
  g->SetBounds(0, 0, 100, 2);
  EXPECT_EQ(g->Width(), 40);
  EXPECT_EQ(g->Height(), 10);
  bool allow = false;
  // The handler can change the size through its references or refuse it through the flag. It
  // writes 20 in both calls below, but a refusal discards that as well, so the width first stays
  // 40.
  g->OnCanResize = [&](TObject*, int& w, int&, bool& resize) {
    resize = allow;
    w = 20;
  };
  g->SetWidth(30);
  EXPECT_EQ(g->Width(), 40);
  allow = true;
  g->SetWidth(30);
  EXPECT_EQ(g->Width(), 20);

  // A windowed control with AutoSize fits its children.
  TSpy* p = new TSpy(form);
  p->SetParent(form);
  p->SetBounds(0, 0, 10, 10);
  TGraphicControl* kid = new TGraphicControl(form);
  kid->SetParent(p);
  kid->SetBounds(5, 5, 30, 20);
  p->SetAutoSize(true);
  // The child's far corner sets the size: 5 + 30 = 35 and 5 + 20 = 25. Widening the child to 50
  // later gives 55 without another call on the parent.
  EXPECT_EQ(p->Width(), 35);
  EXPECT_EQ(p->Height(), 25);
  kid->SetWidth(50);
  EXPECT_EQ(p->Width(), 55);
}

TEST_F(ControlTest, ParentColorAndFontFollowTheParentUntilSetOwn) {
  TSpy* panel = new TSpy(form);
  panel->SetParent(form);
  TSpy* kid = new TSpy(form);
  kid->SetParent(panel);
  EXPECT_TRUE(kid->ParentColor());
  EXPECT_EQ(kid->Color(), form->Color());
  kid->log.clear();
  panel->SetColor(clRed);
  EXPECT_EQ(kid->Color(), clRed);
  EXPECT_TRUE(kid->ParentColor());
  EXPECT_EQ(kid->log, (std::vector<std::string>{"CM_COLORCHANGED"}));
  kid->SetColor(clBlue);
  EXPECT_FALSE(kid->ParentColor());
  panel->SetColor(clGreen);
  EXPECT_EQ(kid->Color(), clBlue);
  // Following again takes the parent's present colour, the green set in the meantime, not the red
  // it last inherited.
  kid->SetParentColor(true);
  EXPECT_EQ(kid->Color(), clGreen);

  form->Font()->SetSize(14);
  EXPECT_EQ(panel->Font()->Size(), 14);
  EXPECT_EQ(kid->Font()->Size(), 14);
  EXPECT_TRUE(kid->ParentFont());
  kid->log.clear();
  kid->Font()->SetColor(clRed);  // changing the own font ends ParentFont
  EXPECT_FALSE(kid->ParentFont());
  EXPECT_EQ(kid->log, (std::vector<std::string>{"CM_FONTCHANGED"}));
  form->Font()->SetSize(20);
  EXPECT_EQ(panel->Font()->Size(), 20);
  // The child's own font began as a copy of the inherited one: it keeps the size 14 it had when
  // its colour was changed, and the form's new size passes it by.
  EXPECT_EQ(kid->Font()->Size(), 14);
}

TEST_F(ControlTest, TextEnabledVisibleSendTheirMessagesOnlyOnChange) {
  TSpy* s = new TSpy(form);
  s->SetParent(form);
  s->log.clear();
  s->SetCaption("x");
  // Caption and text are the same value, so setting it again through the other name is no change
  // and sends no second message.
  s->SetText("x");
  s->SetEnabled(false);
  s->SetEnabled(false);
  s->SetVisible(false);
  EXPECT_EQ(s->log, (std::vector<std::string>{"CM_TEXTCHANGED", "CM_ENABLEDCHANGED", "CM_VISIBLECHANGED"}));
  EXPECT_EQ(s->Perform(CM_ISTOOLCONTROL), 0);
  // Zero is the answer of a control that asks for no special keys, which leaves the arrow keys to
  // move the focus.
  EXPECT_EQ(s->Perform(WM_GETDLGCODE), 0);
}

TEST_F(ControlTest, CaptionFollowsTheNameWithCsSetCaption) {
  TGraphicControl* g = new TGraphicControl(form);
  g->SetName("Led1");
  EXPECT_EQ(g->Caption(), "Led1");
  g->SetName("Led2");
  EXPECT_EQ(g->Caption(), "Led2");
  g->SetCaption("Power");
  // Once the caption has been set to something of its own, renaming no longer touches it.
  g->SetName("Led3");
  EXPECT_EQ(g->Caption(), "Power");
  TGraphicControl* plain = new TGraphicControl(form);
  // The style has to go before the name is set, because it is the naming that fills the caption.
  plain->SetControlStyle(plain->ControlStyle() - TControlStyle{csSetCaption});
  plain->SetName("Plain");
  EXPECT_EQ(plain->Caption(), "");
}

TEST_F(ControlTest, ParentsChildrenZOrderAndDestruction) {
  TSpy* panel = new TSpy(form);
  panel->SetParent(form);
  TGraphicControl* g1 = new TGraphicControl(form);
  TGraphicControl* g2 = new TGraphicControl(form);
  TSpy* w = new TSpy(form);
  w->SetParent(panel);
  g1->SetParent(panel);
  g2->SetParent(panel);
  // Windowless first, then windowed, each in z-order.
  ASSERT_EQ(panel->ControlCount(), 3);
  EXPECT_EQ(panel->Controls(0), g1);
  EXPECT_EQ(panel->Controls(2), w);
  // It moves to the front of the windowless group only: index 0 becomes 1, and the windowed
  // control stays last.
  g1->BringToFront();
  EXPECT_EQ(panel->Controls(1), g1);
  EXPECT_THROW(panel->Controls(3), EListError);
  // w is a child of the panel, so this would close the parent chain into a loop.
  EXPECT_THROW(panel->SetParent(w), EInvalidOperation);
  EXPECT_EQ(g1->GetParentComponent(), panel);
  std::vector<TComponent*> kids;
  panel->GetChildren([&](TComponent* c) { kids.push_back(c); }, form);
  EXPECT_EQ(kids, (std::vector<TComponent*>{g2, g1, w}));

  const int owned = form->ComponentCount();
  delete g2;
  EXPECT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(form->ComponentCount(), owned - 1);
  // A child owned by someone else outlives its parent: it is only let go.
  TGraphicControl stackChild(nullptr);
  stackChild.SetParent(panel);
  delete panel;
  EXPECT_EQ(stackChild.Parent(), nullptr);
}

}  // namespace
}  // namespace zuvovez
