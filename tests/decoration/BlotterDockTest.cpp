// Docking a tool panel into a blotter with injected input on a headless
// form: the site's questions and the dock rectangle, the client stacked
// inside the bevel under a grabber, dragging it off by the grabber into a
// floating window and back, an AutoSize site that grows and shrinks, a
// site that refuses, an undock that is refused, and Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/decoration/ZyBlotter.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/DockFloatForm.h"
#include "zuvovez/host/controls/DockGrabber.h"
#include "zuvovez/host/controls/DragDrop.h"

namespace zuvovez {
namespace {

class BlotterDockTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 400, 300, clWhite);
    site = new TZyBlotter(form.get());
    site->SetName("site");
    site->SetBounds(10, 10, 185, 150);
    site->SetParent(form.get());
    site->SetDockSite(true);
    tool = new TCustomControl(form.get());
    tool->SetName("tool");
    tool->SetBounds(250, 20, 80, 40);
    tool->SetParent(form.get());
    tool->SetDragKind(dkDock);
    tool->SetDragMode(dmAutomatic);
    tool->OnStartDock = [this](TObject*, TObject*&) { events.push_back("start dock"); };
    tool->OnEndDock = [this](TObject*, TObject* target, int, int) {
      auto* c = dynamic_cast<TComponent*>(target);
      events.push_back("end dock " + (c ? c->Name() : std::string("nil")));
    };
    site->OnGetSiteInfo = [this](TObject*, TControl* client, TRect&, TPoint, bool&) {
      events.push_back("site info " + client->Name());
    };
    site->OnDockOver = [this](TObject*, TDragDockObject*, int, int, TDragState state, bool& accept) {
      const char* names[] = {"enter", "leave", "move"};
      events.push_back(std::string("dock over ") + names[state]);
      accept = acceptDock;
    };
    site->OnDockDrop = [this](TObject*, TDragDockObject* source, int, int) {
      events.push_back("dock drop " + source->Control()->Name());
    };
    site->OnUnDock = [this](TObject*, TControl* client, TWinControl* target, bool& allow) {
      events.push_back("undock " + client->Name() + (target ? " to site" : " to float"));
      allow = allowUndock;
    };
    form->PaintPending();
  }
  // Drags with the left button from one screen point to another.
  void Drag(TPoint from, TPoint to) {
    ws->MouseDown(from);
    Application()->ProcessMessages();
    ws->MouseMove({from.X + 10, from.Y + 10});
    Application()->ProcessMessages();
    ws->MouseMove(to);
    Application()->ProcessMessages();
    ws->MouseUp(to);
    Application()->ProcessMessages();
  }
  TPoint SitePoint(int x, int y) { return site->ClientToScreen({x, y}); }
  TDockGrabber* Grabber() {
    for (int i = 0; i < site->ControlCount(); ++i)
      if (auto* g = dynamic_cast<TDockGrabber*>(site->Controls(i))) return g;
    return nullptr;
  }

  TZyBlotter* site = nullptr;
  TCustomControl* tool = nullptr;
  bool acceptDock = true;
  bool allowUndock = true;
  std::vector<std::string> events;
};

TEST_F(BlotterDockTest, AToolPanelDocksInsideTheBevelUnderAGrabber) {
  ws->MouseDown(tool->ClientToScreen({5, 5}));
  Application()->ProcessMessages();
  ws->MouseMove(SitePoint(50, 50));
  Application()->ProcessMessages();
  // The dock rectangle is the site's area inside the bevel.
  const TDragInfo drag = CurrentDrag();
  ASSERT_TRUE(drag.Docking);
  EXPECT_EQ(drag.DockSite, site);
  const TPoint o = SitePoint(0, 0);
  EXPECT_EQ(drag.DockRect, TRect(o.X + 2, o.Y + 2, o.X + 183, o.Y + 148));
  // It shows on the screen as a frame of inverted pixels: the black inside
  // the bevel turns white, and nothing outside the frame changes.
  const TPoint f = form->ScreenToClient({o.X + 2, o.Y + 2});
  const TPixel white = ColorToPixel(clWhite);
  for (TPoint p : {TPoint{f.X, f.Y}, TPoint{f.X + 1, f.Y + 1}, TPoint{f.X + 180, f.Y + 145}}) {
    EXPECT_EQ(ws->WindowPixel(form->WindowId(), p.X, p.Y) & 0xFFFFFF, white & 0xFFFFFF) << p.X << "," << p.Y;
  }
  EXPECT_EQ(ws->WindowPixel(form->WindowId(), f.X + 2, f.Y + 2) & 0xFFFFFF, 0u);
  if (const char* dir = std::getenv("ZY_SCREENSHOT_DIR")) {
    ws->SaveWindowPng(form->WindowId(), std::string(dir) + "/dock-frame.png");
  }
  ws->MouseUp(SitePoint(50, 50));
  Application()->ProcessMessages();
  // After the drop the frame is painted away (the grabber's ground is there now).
  EXPECT_NE(ws->WindowPixel(form->WindowId(), f.X + 180, f.Y + 145) & 0xFFFFFF, white & 0xFFFFFF);

  // The release moves the drag once more before it drops.
  EXPECT_EQ(events, (std::vector<std::string>{"start dock", "site info tool", "dock over enter",
                                              "dock over move", "site info tool", "dock over move",
                                              "dock over leave", "dock drop tool", "end dock site"}));
  EXPECT_EQ(tool->Parent(), site);
  EXPECT_EQ(tool->HostDockSite(), site);
  EXPECT_EQ(site->DockClientCount(), 1);
  ASSERT_NE(Grabber(), nullptr);
  EXPECT_EQ(Grabber()->BoundsRect(), TRect(2, 2, 183, 2 + kDockGrabberSize));
  EXPECT_EQ(tool->BoundsRect(), TRect(2, 2 + kDockGrabberSize, 183, 2 + kDockGrabberSize + 40));
}

TEST_F(BlotterDockTest, DraggedOffByItsGrabberItFloatsAndDocksBackIntoTheSite) {
  tool->ManualDock(site, TRect());
  ASSERT_EQ(tool->HostDockSite(), site);
  const std::size_t windows = ws->Windows().size();
  events.clear();
  // Off the site, by the grabber, to an empty place of the form.
  Drag(Grabber()->ClientToScreen({20, 4}), form->ClientToScreen({300, 200}));
  EXPECT_EQ(events,
            (std::vector<std::string>{"start dock", "site info tool", "dock over enter", "dock over move",
                                      "dock over leave", "undock tool to float", "end dock nil"}));
  EXPECT_TRUE(tool->Floating());
  EXPECT_EQ(tool->HostDockSite(), nullptr);
  EXPECT_EQ(site->DockClientCount(), 0);
  EXPECT_EQ(Grabber(), nullptr);
  auto* host = dynamic_cast<TDockFloatForm*>(tool->Parent());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(ws->Windows().size(), windows + 1);
  EXPECT_TRUE(ws->Window(host->WindowId())->Visible);
  EXPECT_EQ(host->ClientWidth(), 181);  // it keeps the size it had in the site

  // Back by its body into the site: docked again, its window goes.
  events.clear();
  Drag(tool->ClientToScreen({5, 5}), SitePoint(40, 40));
  EXPECT_EQ(tool->HostDockSite(), site);
  EXPECT_EQ(events.back(), "end dock site");
  Application()->ProcessMessages();
  EXPECT_EQ(ws->Windows().size(), windows);
}

TEST_F(BlotterDockTest, AnAutoSizeSiteGrowsForItsClientAndShrinksWhenItLeaves) {
  site->SetAlign(alBottom);
  site->SetAutoSize(true);
  site->SetHeight(0);
  const int bottom = site->Top() + site->Height();
  tool->ManualDock(site, TRect(0, 0, 80, 40));
  EXPECT_EQ(site->Height(), 40 + 0);  // grown upward by the dock height
  EXPECT_EQ(site->Top() + site->Height(), bottom);
  tool->ManualFloat(TRect(500, 500, 580, 540));
  EXPECT_EQ(site->Height(), 0);
  EXPECT_EQ(site->Top(), bottom);
}

TEST_F(BlotterDockTest, RefusalsAndEscapeLeaveTheClientWhereItWas) {
  // A site that refuses: the drop floats the panel instead.
  acceptDock = false;
  Drag(tool->ClientToScreen({5, 5}), SitePoint(50, 50));
  EXPECT_TRUE(tool->Floating());
  EXPECT_EQ(site->DockClientCount(), 0);

  // Docked, with the undock refused: it stays.
  acceptDock = true;
  tool->ManualDock(site, TRect());
  allowUndock = false;
  events.clear();
  Drag(Grabber()->ClientToScreen({20, 4}), form->ClientToScreen({300, 250}));
  EXPECT_EQ(tool->HostDockSite(), site);
  EXPECT_EQ(events.back(), "end dock nil");

  // Escape in the middle of a drag.
  allowUndock = true;
  ws->MouseDown(Grabber()->ClientToScreen({20, 4}));
  Application()->ProcessMessages();
  ws->MouseMove(form->ClientToScreen({300, 250}));
  Application()->ProcessMessages();
  ws->FocusWindow(form->WindowId());
  ws->PressKey(VK_ESCAPE);
  Application()->ProcessMessages();
  EXPECT_EQ(tool->HostDockSite(), site);
  EXPECT_FALSE(CurrentDrag().Source);
}

}  // namespace
}  // namespace zuvovez
