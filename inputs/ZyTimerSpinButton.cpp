#include "zuvovez/inputs/ZyTimerSpinButton.h"

#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// --- Construction ------------------------------------------------------------------------

TZyTimerSpinButton::TZyTimerSpinButton(TComponent* owner) : TZySpinButton(owner) {}

// --- Setters -----------------------------------------------------------------------------

void TZyTimerSpinButton::SetTimeBtnState(TTimeBtnState value) {
  if (value == state_) return;
  const bool frame = value.Contains(tbFocusRect) != state_.Contains(tbFocusRect);
  state_ = value;
  if (frame) Repaint();
}

// --- Paint -------------------------------------------------------------------------------

void TZyTimerSpinButton::Paint() {
  TZySpinButton::Paint();
  if (!state_.Contains(tbFocusRect)) return;
  TRect r = ClientRect();
  InflateRect(r, -3, -3);
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clBlack);
  canvas->FrameRect(r);
}

// --- Input -------------------------------------------------------------------------------

void TZyTimerSpinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZySpinButton::MouseDown(button, shift, x, y);
  if (!self || !state_.Contains(tbAllowTimer)) return;
  // Any press arms the timer, registered or not; a tick clicks only while
  // the press and the capture last. Each press starts the 400 ms anew.
  if (!timer_) {
    timer_ = new TTimer(this);
    timer_->SetEnabled(false);
    timer_->OnTimer = [this](TObject* sender) { TimerExpired(sender); };
  }
  timer_->SetEnabled(false);
  timer_->SetInterval(kFirstDelay);
  timer_->SetEnabled(true);
}

void TZyTimerSpinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZySpinButton::MouseUp(button, shift, x, y);  // may click once more
  if (!self) return;
  StopTimer();
}

void TZyTimerSpinButton::TimerExpired(TObject*) {
  if (!timer_) return;
  timer_->SetInterval(kRepeatInterval);
  if (!Pressed() || !MouseCapture()) {
    // The press or the capture is gone without a release reaching the
    // button: nothing more to repeat, and the button comes up.
    StopTimer();
    Release();
    return;
  }
  TComponentRef<TControl> self(this);
  try {
    DoClick();
  } catch (...) {
    // A failing handler stops the repeat; the exception goes on to the
    // event loop. The handler may have freed the button and its timer.
    if (self) StopTimer();
    throw;
  }
}

void TZyTimerSpinButton::StopTimer() {
  if (timer_) timer_->SetEnabled(false);
}

void TZyTimerSpinButton::CMEnabledChanged(TMessage& message) {
  if (!Enabled()) StopTimer();
  TZySpinButton::CMEnabledChanged(message);
}

void TZyTimerSpinButton::WMCancelMode(TMessage& message) {
  StopTimer();
  TZySpinButton::WMCancelMode(message);
}

}  // namespace zuvovez
