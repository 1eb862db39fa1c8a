#include "zuvovez/host/controls/Application.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/HintWindow.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/controls/TimerQueue.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  // The forms go while the application is still whole: their destructors
  // may ask it for the main form.
  Destroying();
  DestroyComponents();
}

// --- The loop ---

bool TApplication::DispatchInput(int timeoutMs) {
  try {
    return WindowSystem().WaitAndDispatch(timeoutMs);
  } catch (...) {
    HandleException(this);
    return true;  // something was delivered, and its handler failed
  }
}

bool TApplication::FireDueTimers(std::int64_t nowMs) {
  TTimer* timer = TimerQueue().PopDue(nowMs);
  if (!timer) return false;
  TComponentRef<TTimer> ref(timer);
  try {
    timer->Expired();
  } catch (...) {
    HandleException(ref.Get());
  }
  return true;
}

void TApplication::PaintForms() {
  // Painting may create or destroy forms: work on a copy of the list and skip
  // clients that are gone.
  const std::vector<TWindowClient*> clients = WindowClients();
  for (TWindowClient* client : clients) {
    if (!IsWindowClient(client) || !client->HasPendingPaint()) continue;
    try {
      client->PaintPending();
    } catch (...) {
      HandleException(this);
    }
  }
}

void TApplication::ProcessMessages() {
  // Timers due when the call began tick once each; one that is rescheduled
  // during the call waits for the next one, so a slow handler cannot keep
  // the call from returning.
  const std::int64_t start = WindowSystem().MonotonicMs();
  for (;;) {
    const bool input = DispatchInput(0);
    // One tick per turn: input that a tick causes comes before the next tick.
    const bool ticked = FireDueTimers(start);
    if (!input && !ticked) break;
  }
  PaintForms();
}

int TApplication::TimeToNextTimer() const {
  auto due = TimerQueue().NextDue();
  if (!due) return -1;
  const std::int64_t wait = *due - WindowSystem().MonotonicMs();
  if (wait <= 0) return 0;
  return wait > INT32_MAX ? INT32_MAX : static_cast<int>(wait);
}

void TApplication::HandleMessage() {
  ProcessMessages();
  if (terminated_) return;
  if (OnIdle) {
    bool done = true;
    try {
      OnIdle(this, done);
    } catch (...) {
      HandleException(this);
    }
    if (!done) {
      stalled_ = false;
      return;
    }
  }
  const int timeout = TimeToNextTimer();
  const bool got = DispatchInput(timeout);
  stalled_ = !got && timeout < 0 && WindowSystem().VirtualTime();
  if (got || timeout >= 0) ProcessMessages();
}

bool TApplication::MainFormGone() const {
  if (!hadMainForm_) return false;
  TForm* f = mainForm_.Get();
  return !f || !f->Visible();
}

bool TApplication::LastFormClosed(bool& sawForm) const {
  if (hadMainForm_) return false;
  for (int i = 0; i < Screen()->FormCount(); ++i) {
    if (Screen()->Forms(i)->Visible()) {
      sawForm = true;
      return false;
    }
  }
  return sawForm;
}

void TApplication::Run() {
  stalled_ = false;
  if (TForm* f = MainForm()) {
    try {
      f->Show();
    } catch (...) {
      HandleException(this);
    }
  }
  // Without a main form the loop ends once the last form that was on
  // screen is closed, instead of waiting for ever on an empty screen. A
  // loop that never had a form on screen (timers only) keeps running.
  bool sawForm = false;
  while (!terminated_ && !MainFormGone() && !LastFormClosed(sawForm)) {
    HandleMessage();
    if (stalled_) break;
  }
}

void TApplication::RunModal(const std::function<bool()>& done) {
  struct Level {
    int& n;
    explicit Level(int& v) : n(v) { ++n; }
    ~Level() { --n; }
  } level(modalLevel_);
  stalled_ = false;
  while (!terminated_ && !(done && done())) {
    HandleMessage();
    if (stalled_) break;
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  WindowSystem().Wake();
}

void TApplication::SetMainForm(TForm* form) {
  mainForm_ = form;
  hadMainForm_ = form != nullptr;
}

// --- Exceptions ---

void TApplication::HandleException(TObject* sender) {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  auto report = [&](const std::exception& e) {
    if (!OnException) {
      ShowException(e);
      return;
    }
    try {
      OnException(sender, e);
    } catch (const std::exception& again) {
      ShowException(again);
    } catch (...) {
      ShowException(Exception("Unknown exception in OnException"));
    }
  };
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    report(e);
  } catch (...) {
    report(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string message = e.what();
  if (!message.empty() && message.back() != '.') message += '.';
  std::fprintf(stderr, "%s%s%s\n", title_.c_str(), title_.empty() ? "" : ": ", message.c_str());
}

// --- Virtual time ---

void TApplication::AdvanceClock(std::int64_t ms) {
  auto* headless = dynamic_cast<THeadlessWindowSystem*>(&WindowSystem());
  if (!headless) throw EInvalidOperation("AdvanceClock needs the headless window system");
  if (ms < 0) throw EInvalidOperation("AdvanceClock cannot move the clock backwards");
  const std::int64_t target = headless->MonotonicMs() + ms;
  ProcessMessages();
  for (;;) {
    auto due = TimerQueue().NextDue();
    if (!due || *due > target) break;
    const std::int64_t now = headless->MonotonicMs();
    if (*due > now) headless->AdvanceTime(*due - now);
    ProcessMessages();
  }
  const std::int64_t now = headless->MonotonicMs();
  if (target > now) headless->AdvanceTime(target - now);
  ProcessMessages();
}

// --- The global object ---

namespace {

struct ApplicationHolder {
  TApplication* app = nullptr;
  ~ApplicationHolder() {
    delete app;
    app = nullptr;
  }
};

ApplicationHolder& Holder() {
  // What the application's forms need while they are destroyed at exit is
  // created first, so it is destroyed after them.
  WindowSystem();
  WindowClients();
  TimerQueue();
  Screen();
  static ApplicationHolder holder;
  return holder;
}

}  // namespace

TApplication* Application() {
  ApplicationHolder& h = Holder();
  if (!h.app) h.app = new TApplication(nullptr);
  return h.app;
}

void ResetApplication() {
  ApplicationHolder& h = Holder();
  // While it is destroyed, Application() still returns the old object.
  delete h.app;
  h.app = new TApplication(nullptr);
}

void TApplication::SetShowHint(bool value) {
  if (value == showHint_) return;
  showHint_ = value;
  if (!value) CancelHint();
}

void TApplication::SetHintPause(int value) {
  if (value >= 0) hintPause_ = value;
}

}  // namespace zuvovez
