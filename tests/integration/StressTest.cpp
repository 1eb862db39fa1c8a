// A seeded random order of events over a form of every registered control
// class: mouse, keys, focus, showing and hiding, resizing and clock ticks,
// while the controls' handlers free, hide, re-parent, disable or refocus
// controls, their own included. Nothing is asserted about the pictures;
// the test is that no sequence crashes or touches a freed control (the
// sanitizer build reports any use). Each seed runs a bounded number of
// rounds, so a failure is reproduced by its seed.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/Input.h"

namespace zuvovez {
namespace {

// A focusable container that controls are moved into and out of.
class THolder : public TCustomControl {
 public:
  explicit THolder(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
};

class TStress {
 public:
  explicit TStress(std::uint32_t seed) : rng_(seed) {
    form_ = new TForm(nullptr);
    form_->SetBounds(20, 20, 320, 240);
    for (int i = 0; i < 3; ++i) {
      auto* h = new THolder(form_);
      h->SetBounds(Pick(0, 200), Pick(0, 150), Pick(40, 140), Pick(30, 100));
      h->SetParent(form_);
      Track(h);
    }
    for (const TClassInfo* cls : RegisteredClasses()) {
      if (!cls->IsComponentClass() || !cls->CanCreate() || cls->Name() == "TForm") continue;
      for (int copy = 0; copy < 2; ++copy) {
        TComponent* c = cls->Create(form_);
        auto* control = dynamic_cast<TControl*>(c);
        if (!control) continue;  // non-visual components stay on the form as they are
        control->SetBounds(Pick(0, 280), Pick(0, 200), Pick(8, 120), Pick(8, 80));
        control->SetParent(Parent());
        for (const TPropInfo& p : cls->Properties())
          if (p.Kind == TPropKind::Event && p.Published && p.EventType) Hook(p, *control);
        Track(control);
      }
    }
    form_->Show();
  }
  ~TStress() { delete form_; }

  void Round() {
    const TPoint p = form_->ClientToScreen({Pick(-5, 325), Pick(-5, 245)});
    auto& ws = Headless();
    switch (Pick(0, 11)) {
      case 0:
        ws.MouseMove(p);
        break;
      case 1:
        ws.MouseDown(p, Pick(0, 3) == 0 ? mbRight : mbLeft);
        break;
      case 2:
        ws.MouseUp(p);
        break;
      case 3:
        ws.Click(p);
        break;
      case 4:
        ws.DoubleClick(p);
        break;
      case 5:
        ws.MouseWheel(p, Pick(0, 1) ? 120 : -120);
        break;
      case 6: {
        static const TKey keys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_SPACE};
        ws.PressKey(keys[Pick(0, 7)], Pick(0, 3) == 0 ? TShiftState{ssShift} : TShiftState{});
        break;
      }
      case 7:
        ws.TypeText("x");
        break;
      case 8:
        ws.UserResize(form_->WindowId(), Pick(0, 400), Pick(0, 300));
        break;
      case 9:
        Application()->AdvanceClock(Pick(1, 1500));
        break;
      case 10:
        if (Pick(0, 5) == 0) {
          form_->Hide();
          Application()->ProcessMessages();
          form_->Show();
        }
        break;
      default:
        Mischief();
        break;
    }
    Application()->ProcessMessages();
    form_->PaintPending();
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void Track(TControl* c) { controls_.emplace_back(c); }

  // A living control at random, or null.
  TControl* Any() {
    for (int tries = 0; tries < 8 && !controls_.empty(); ++tries)
      if (TControl* c = controls_[static_cast<std::size_t>(Pick(0, int(controls_.size()) - 1))].Get())
        return c;
    return nullptr;
  }

  // A parent for a control: the form or a living holder.
  TWinControl* Parent() {
    for (auto& ref : controls_)
      if (auto* h = dynamic_cast<THolder*>(ref.Get()); h && Pick(0, 2) == 0) return h;
    return form_;
  }

  // Assigns a handler of the event's type that sometimes makes mischief.
  void Hook(const TPropInfo& p, TControl& c) {
    auto handler = [this] {
      if (Pick(0, 3) == 0) Mischief();
    };
    const std::type_index t = *p.EventType;
    if (t == typeid(TNotifyEvent))
      p.SetEvent(c, std::any(TNotifyEvent([handler](TObject*) { handler(); })));
    else if (t == typeid(TMouseEvent))
      p.SetEvent(
          c, std::any(TMouseEvent([handler](TObject*, TMouseButton, TShiftState, int, int) { handler(); })));
    else if (t == typeid(TMouseMoveEvent))
      p.SetEvent(c, std::any(TMouseMoveEvent([handler](TObject*, TShiftState, int, int) { handler(); })));
    else if (t == typeid(TKeyEvent))
      p.SetEvent(c, std::any(TKeyEvent([handler](TObject*, TKey&, TShiftState) { handler(); })));
  }

  // What a careless handler does to some control.
  void Mischief() {
    TControl* c = Any();
    if (!c) return;
    try {
      switch (Pick(0, 6)) {
        case 0:
          delete c;
          break;
        case 1:
          c->SetVisible(!c->Visible());
          break;
        case 2:
          if (dynamic_cast<TWinControl*>(c) == nullptr ||
              !static_cast<TWinControl*>(c)->ContainsControl(Parent()))
            c->SetParent(Parent());
          break;
        case 3:
          c->SetEnabled(!c->Enabled());
          break;
        case 4:
          if (auto* w = dynamic_cast<TWinControl*>(c); w && w->CanFocus()) w->SetFocus();
          break;
        case 5:
          c->SetBounds(Pick(-20, 300), Pick(-20, 220), Pick(0, 150), Pick(0, 100));
          break;
        default:
          c->Invalidate();
          break;
      }
    } catch (const Exception&) {
      // A refusal (a parent that would contain itself, focus that cannot
      // move) is the framework's answer, not a fault.
    }
  }

  std::mt19937 rng_;
  TForm* form_ = nullptr;
  std::vector<TComponentRef<TControl>> controls_;
};

TEST(StressTest, RandomEventsAndCarelessHandlersNeverTouchAFreedControl) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ResetApplication();
    UseHeadless();
    {
      TStress stress(seed);
      for (int round = 0; round < 2000; ++round) stress.Round();
    }
    ResetApplication();
  }
}

}  // namespace
}  // namespace zuvovez
