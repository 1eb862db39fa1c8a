// TApplication: the event loop. It delivers the window system's input to the
// forms, ticks timers in due order between events, paints the damage of
// every form when no input is left, and reports exceptions that escape an
// event or timer handler without stopping.
//
// Idle means idle: with no input and no timer due, the loop paints and
// presents nothing and waits in the window system for the time to the next
// timer (without limit when there is none); it never spins.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "zuvovez/host/core/Component.h"

namespace zuvovez {

class TForm;

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& e)>;
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner = nullptr);
  ~TApplication() override;

  void Initialize() {}
  // Shows the main form (if any) and runs the loop until Terminate, until the
  // main form is closed or destroyed (without a main form: until the last
  // visible form is closed), or, on a window system with virtual time,
  // until nothing can happen any more (no input and no timer).
  void Run();
  // Delivers all pending input, ticks every timer that is due (each once),
  // then paints the pending damage of every form. Never waits.
  void ProcessMessages();
  // One turn of the loop: ProcessMessages, then wait for input or the next
  // timer, then handle what arrived.
  void HandleMessage();
  // Runs the loop until done() returns true, the application is terminated,
  // or nothing can happen any more (virtual time). Used by ShowModal.
  void RunModal(const std::function<bool()>& done);
  int ModalLevel() const { return modalLevel_; }
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The main form: the first form created with CreateForm, or set.
  TForm* MainForm() const { return mainForm_.Get(); }
  void SetMainForm(TForm* form);
  // Creates a form owned by the application; the first becomes the main form.
  template <typename T>
  T* CreateForm() {
    T* form = new T(this);
    if (!mainForm_) SetMainForm(form);
    return form;
  }
  template <typename T>
  void CreateForm(T*& reference) {
    reference = CreateForm<T>();
  }

  // Reports the exception being handled: call it inside a catch block.
  // OnException gets it when assigned, else ShowException writes its
  // message to stderr.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);
  TExceptionEvent OnException;
  // Called when the loop has nothing left to do, before it waits; done
  // (true by default) false asks to be called again without waiting.
  TIdleEvent OnIdle;

  // Hints (HintWindow.h): whether any shows, and the milliseconds the
  // pointer rests on a control before its hint shows (default 500; negative
  // values are ignored). Turning hints off hides the one shown.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  int HintPause() const { return hintPause_; }
  void SetHintPause(int value);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value) { title_ = value; }

  // Tests: moves the headless backend's virtual clock forward by ms, stopping
  // at each timer's due time to tick it, deliver input and paint, in due
  // order. EInvalidOperation on a window system with real time.
  void AdvanceClock(std::int64_t ms);
  // Milliseconds until the next timer is due (0 when one is overdue), -1
  // without timers.
  int TimeToNextTimer() const;

 private:
  bool DispatchInput(int timeoutMs);
  bool FireDueTimers(std::int64_t nowMs);
  void PaintForms();
  bool MainFormGone() const;
  // Without a main form: true once no form is visible after one was
  // (sawForm records that one was).
  bool LastFormClosed(bool& sawForm) const;

  TComponentRef<TForm> mainForm_;
  std::string title_;
  bool hadMainForm_ = false;
  bool terminated_ = false;
  bool stalled_ = false;  // the last wait could never have ended (virtual time)
  int modalLevel_ = 0;
  bool showHint_ = true;
  int hintPause_ = 500;
};

// The application object, created on first use.
TApplication* Application();
// Destroys the application object (and the forms it owns) and starts a
// fresh one; for tests.
void ResetApplication();

}  // namespace zuvovez
