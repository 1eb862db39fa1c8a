// A handler may free the control it was called for. Every event of every
// registered control class gets, in turn, a handler that frees the control,
// and then the control goes through input and state changes that raise its
// events: the framework method that called the handler must not touch the
// freed control afterwards (the sanitizer build reports any use).
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/Input.h"
#include "zuvovez/host/platform/TestInput.h"

namespace zuvovez {
namespace {

// Makes a handler of an event type that ignores its arguments and calls
// `fire`.
template <typename E>
struct THandlerMaker;
// Taking the event type apart as a std::function deduces its argument list A, so one template
// serves handlers of different signatures. Only void-returning std::function types match; another
// kind of event type fails to compile, because the primary template has no body.
template <typename... A>
struct THandlerMaker<std::function<void(A...)>> {
  static std::any Make(std::function<void()> fire) {
    // The lambda is wrapped in the exact std::function type first, since std::any gives its value
    // back only under the type it was stored with, and a bare lambda has a type of its own.
    return std::any(std::function<void(A...)>([fire](A...) { fire(); }));
  }
};

using TMakeHandler = std::any (*)(std::function<void()>);

// Two event names for one signature share a type_index; the map then keeps the first entry, and
// both would build the same handler.
std::map<std::type_index, TMakeHandler> HandlerMakers() {
  return {
      {typeid(TNotifyEvent), &THandlerMaker<TNotifyEvent>::Make},
      {typeid(TMouseEvent), &THandlerMaker<TMouseEvent>::Make},
      {typeid(TMouseMoveEvent), &THandlerMaker<TMouseMoveEvent>::Make},
      {typeid(TMouseWheelEvent), &THandlerMaker<TMouseWheelEvent>::Make},
      {typeid(TMouseWheelUpDownEvent), &THandlerMaker<TMouseWheelUpDownEvent>::Make},
      {typeid(TKeyEvent), &THandlerMaker<TKeyEvent>::Make},
      {typeid(TKeyPressEvent), &THandlerMaker<TKeyPressEvent>::Make},
      {typeid(TCanResizeEvent), &THandlerMaker<TCanResizeEvent>::Make},
      {typeid(TConstrainedResizeEvent), &THandlerMaker<TConstrainedResizeEvent>::Make},
      {typeid(TContextPopupEvent), &THandlerMaker<TContextPopupEvent>::Make},
  };
}

// A focusable neighbour to move the focus to.
class TNeighbour : public TCustomControl {
 public:
  explicit TNeighbour(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
};

// What is done to the control while it is alive, one way of raising its
// events each.
enum class TScenario { Input, DisableFocused, HideFocused, FocusElsewhere, ResizeAndTick };

class ReentrancyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    UseHeadless();
  }
  void TearDown() override { ResetApplication(); }
};

// The subject may be deleted during any step, so it is used only inside actions passed to step;
// the form and the neighbour outlive the call.
void RunScenario(TScenario scenario, TForm& form, TControl* subject, TNeighbour* neighbour) {
  TComponentRef<TControl> alive(subject);
  // Cast once, while the control certainly exists. It is null for a control that is not windowed,
  // and the focus steps then do nothing.
  auto* windowed = dynamic_cast<TWinControl*>(subject);
  // The check comes before each action, so once a handler has freed the control the remaining
  // steps are skipped. Messages are processed even when f has just freed it, which exposes queued
  // work that still refers to it.
  auto step = [&](const std::function<void()>& f) {
    if (!alive) return;
    f();
    Application()->ProcessMessages();
  };
  auto focus = [&] {
    if (windowed && windowed->CanFocus()) windowed->SetFocus();
  };
  switch (scenario) {
    case TScenario::Input:
      step([&] { MouseMoveAt(subject, {2, 2}); });
      step([&] { MouseMoveAt(subject, {5, 4}); });
      step([&] { MouseDownAt(subject, {5, 4}); });
      step([&] { MouseMoveAt(subject, {6, 5}, TShiftState{ssLeft}); });
      step([&] { MouseUpAt(subject, {6, 5}); });
      step([&] { DoubleClickAt(subject, {5, 4}); });
      step([&] { ClickAt(subject, {5, 4}, mbRight); });
      step([&] { MouseWheelAt(subject, {5, 4}, 120); });
      step([&] { MouseWheelAt(subject, {5, 4}, -120); });
      step(focus);
      // Keys are sent without naming a control, unlike the mouse calls, hence the focus step
      // before them.
      for (TKey key : {TKey(VK_RIGHT), TKey(VK_LEFT), TKey(VK_HOME), TKey(VK_END), TKey(VK_SPACE)})
        step([&] { Headless().PressKey(key); });
      step([&] { Headless().TypeText("a"); });
      step([&] { MouseMoveAt(neighbour, {1, 1}); });
      break;
    case TScenario::DisableFocused:
      step(focus);
      step([&] { subject->SetEnabled(false); });
      break;
    case TScenario::HideFocused:
      step(focus);
      step([&] { subject->SetVisible(false); });
      break;
    case TScenario::FocusElsewhere:
      step(focus);
      step([&] { neighbour->SetFocus(); });
      step(focus);
      step([&] { ClickAt(neighbour, {1, 1}); });
      break;
    case TScenario::ResizeAndTick:
      step([&] { subject->SetBounds(3, 3, 61, 47); });
      step([&] { subject->SetBounds(3, 3, 2, 2); });
      step([&] { Application()->AdvanceClock(2000); });
      step([&] { form.Invalidate(); });
      break;
  }
}

TEST_F(ReentrancyTest, AControlFreedByAnyOfItsHandlersIsNotTouchedAgain) {
  const auto makers = HandlerMakers();
  int classes = 0;
  for (const TClassInfo* cls : RegisteredClasses()) {
    if (!cls->IsComponentClass() || !cls->CanCreate() || cls->Name() == "TForm") continue;
    {
      TForm probe(nullptr);
      // Declared after the probe form, so the component is destroyed first and its owner second.
      std::unique_ptr<TComponent> c(cls->Create(&probe));
      if (!dynamic_cast<TControl*>(c.get())) continue;
    }
    ++classes;
    for (const TPropInfo& p : cls->Properties()) {
      if (p.Kind != TPropKind::Event || !p.Published || !p.EventType) continue;
      auto maker = makers.find(*p.EventType);
      // An event type absent from HandlerMakers is skipped silently, so a new one must be added
      // there to be covered.
      if (maker == makers.end()) continue;
      for (TScenario scenario : {TScenario::Input, TScenario::DisableFocused, TScenario::HideFocused,
                                 TScenario::FocusElsewhere, TScenario::ResizeAndTick}) {
        SCOPED_TRACE(cls->Name() + "." + p.Name + " scenario " + std::to_string(int(scenario)));
        TForm form(nullptr);
        form.SetBounds(0, 0, 200, 150);
        // The downcast relies on the dynamic_cast made on the probe instance above.
        auto* subject = static_cast<TControl*>(cls->Create(&form));
        subject->SetBounds(10, 10, 60, 40);
        subject->SetParent(&form);
        auto* neighbour = new TNeighbour(&form);
        neighbour->SetBounds(100, 100, 30, 30);
        neighbour->SetParent(&form);
        form.Show();
        // Showing and settling the form before the handler is attached keeps events of the setup
        // from freeing the subject early.
        Application()->ProcessMessages();
        TComponentRef<TControl> alive(subject);
        bool freed = false;
        ASSERT_TRUE(p.SetEvent(*subject, maker->second([&] {
          if (freed || !alive) return;
          // Set before the delete, so an event raised during destruction re-enters the handler and
          // returns at once instead of deleting twice.
          freed = true;
          delete alive.Get();
        })));
        RunScenario(scenario, form, subject, neighbour);
        // This also holds when the scenario never raised the event: freed is false and the control
        // is still alive.
        EXPECT_EQ(freed, !alive);
        form.PaintPending();
      }
    }
  }
  // Without this, a registry with no control classes would pass with nothing tested.
  EXPECT_GT(classes, 0);
}

}  // namespace
}  // namespace zuvovez
