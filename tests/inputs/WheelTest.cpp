// The mouse wheel over the input controls: the controls give it no meaning
// of their own, so a turn anywhere on one of them, its child buttons and
// thumbs included, reaches the control's OnMouseWheel, where an application
// gives it one. A disabled control does not see it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZyArrow.h"
#include "zuvovez/inputs/ZyJoypad.h"
#include "zuvovez/inputs/ZyMediaButton.h"
#include "zuvovez/inputs/ZyNavigator.h"
#include "zuvovez/inputs/ZyShadowButton.h"
#include "zuvovez/inputs/ZySpinner.h"
#include "zuvovez/inputs/ZySwitch.h"
#include "zuvovez/inputs/ZyTrackBar.h"
#include "zuvovez/inputs/ZyTracker.h"

namespace zuvovez {
namespace {

class WheelTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 400, 300, clTeal);
    form->OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) {
      formDeltas.push_back(delta);
      handled = true;
    };
  }
  void Run() { Application()->ProcessMessages(); }
  // The form's points over control: the centre of each child (button,
  // thumb) and the control's own centre.
  std::vector<TPoint> Targets(TControl* control) {
    std::vector<TPoint> points;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
      for (int i = 0; i < win->ControlCount(); ++i) {
        const TControl* child = win->Controls(i);
        if (child->Visible())
          points.push_back({child->Left() + child->Width() / 2, child->Top() + child->Height() / 2});
      }
    }
    points.push_back({control->Width() / 2, control->Height() / 2});
    return points;
  }

  std::vector<int> formDeltas;
};

struct Kind {
  const char* name;
  std::function<TControl*(TComponent*)> make;
};

const Kind kKinds[] = {
    {"TZyTrackBar", [](TComponent* o) { return new TZyTrackBar(o); }},
    {"TZyTracker", [](TComponent* o) { return new TZyTracker(o); }},
    {"TZySwitch", [](TComponent* o) { return new TZySwitch(o); }},
    {"TZySpinner", [](TComponent* o) { return new TZySpinner(o); }},
    {"TZyMediaButton", [](TComponent* o) { return new TZyMediaButton(o); }},
    {"TZyNavigator", [](TComponent* o) { return new TZyNavigator(o); }},
    {"TZyShadowButton", [](TComponent* o) { return new TZyShadowButton(o); }},
    {"TZyJoypad", [](TComponent* o) { return new TZyJoypad(o); }},
    {"TZyArrow", [](TComponent* o) { return new TZyArrow(o); }},
};

TEST_F(WheelTest, EveryPartOfAControlReportsToItsOnMouseWheel) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    TControl* control = Place(kind.make(form.get()), 20, 30);
    control->SetName("Probe");
    const std::string stored = WriteComponentText(control);
    std::vector<int> deltas;
    TPoint pos;
    control->OnMouseWheel = [&](TObject* sender, TShiftState, int delta, TPoint p, bool& handled) {
      EXPECT_EQ(sender, control);
      deltas.push_back(delta);
      pos = p;
      handled = true;
    };
    for (TPoint p : Targets(control)) {
      deltas.clear();
      formDeltas.clear();
      MouseWheelAt(control, p, 120);
      MouseWheelAt(control, p, -240);
      Run();
      EXPECT_EQ(deltas, (std::vector<int>{120, -240})) << p.X << "," << p.Y;
      EXPECT_EQ(pos, control->ClientToScreen(p));  // a screen point, as the classic event has it
      EXPECT_TRUE(formDeltas.empty());
    }
    // Turning the wheel changes nothing of the control by itself.
    EXPECT_EQ(WriteComponentText(control), stored);

    // Disabled, the control does not see it, over no part of it.
    control->SetEnabled(false);
    deltas.clear();
    for (TPoint p : Targets(control)) MouseWheelAt(control, p, -120);
    Run();
    EXPECT_TRUE(deltas.empty());
    delete control;
  }
}

// A handler that leaves the turn unhandled lets it go on to the parent; the
// up and down events follow for the control's own handlers first.
TEST_F(WheelTest, UnhandledTurnsGoOnToTheParent) {
  auto* spinner = Place(new TZySpinner(form.get()), 20, 30);
  std::vector<std::string> log;
  spinner->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool&) {
    log.push_back("wheel " + std::to_string(delta));
  };
  spinner->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
    log.push_back("up");
    handled = true;
  };
  MouseWheelAt(spinner->FirstButton(), {5, 5}, 120);
  MouseWheelAt(spinner->SecondButton(), {5, 5}, -120);
  Run();
  EXPECT_EQ(log, (std::vector<std::string>{"wheel 120", "up", "wheel -120"}));
  EXPECT_EQ(formDeltas, std::vector<int>{-120});
}

}  // namespace
}  // namespace zuvovez
