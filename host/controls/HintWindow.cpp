#include "zuvovez/host/controls/HintWindow.h"

#include <algorithm>
#include <memory>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// --- The window ----------------------------------------------------------------------------

THintWindow::THintWindow() = default;

THintWindow::~THintWindow() {
  if (window_ && system_ == &WindowSystem()) WindowSystem().DestroyWindow(window_);
}

void THintWindow::ActivateHint(TPoint screenPos, const std::string& text) {
  TCanvas* canvas = picture_.Canvas();
  const int w = canvas->TextWidth(text) + 8;
  const int h = canvas->TextHeight(text) + 4;
  // The window stays on the screen, moved left or up where it would leave it.
  const TPoint screen = WindowSystem().ScreenSize();
  const int x = std::max(0, std::min(screenPos.X, screen.X - w));
  const int y = std::max(0, std::min(screenPos.Y, screen.Y - h));
  bounds_ = TRect(x, y, x + w, y + h);
  text_ = text;
  picture_.SetSize(w, h);
  canvas = picture_.Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clInfoBk);
  canvas->FillRect(TRect(0, 0, w, h));
  canvas->Brush()->SetColor(clBlack);
  canvas->FrameRect(TRect(0, 0, w, h));
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetColor(clInfoText);
  canvas->TextOut(4, 2, text);
  TWindowParams params;
  params.Bounds = TRect(x, y, w, h);
  params.Popup = true;
  params.Resizable = false;
  // A window of a window system since replaced (tests install fresh ones)
  // is gone with it.
  if (system_ != &WindowSystem()) window_ = 0;
  if (!window_) {
    system_ = &WindowSystem();
    window_ = WindowSystem().CreateWindow(params, this);
  } else {
    WindowSystem().SetWindowBounds(window_, params.Bounds);
  }
  const TRect all(0, 0, w, h);
  WindowSystem().Present(window_, canvas->Surface(), std::span<const TRect>(&all, 1));
  WindowSystem().ShowWindow(window_, true);
  showing_ = true;
}

void THintWindow::ReleaseHandle() {
  if (window_ && showing_ && system_ == &WindowSystem()) WindowSystem().ShowWindow(window_, false);
  showing_ = false;
}

// --- The hint manager ----------------------------------------------------------------------

namespace {

class THintManager {
 public:
  static THintManager& Instance() {
    // Never destroyed: at exit the window system and the timer queue may be
    // gone before it.
    static THintManager* manager = new THintManager;
    return *manager;
  }

  THintInfo Info() {
    Reap();
    THintInfo info;
    info.Showing = window_ && window_->Showing();
    info.Text = info.Showing ? window_->Text() : std::string();
    info.Control = shownFor_.Get();
    info.Window = window_.get();
    return info;
  }

  void MouseMove(TControl* control) {
    Reap();
    TControl* hintControl = HintControl(control);
    if (hintControl == hover_.Get()) return;
    Hide();
    hover_ = hintControl;
    suppressed_ = false;
    if (hintControl) Arm();
  }

  void MouseLeave(TControl* control) {
    TControl* hover = hover_.Get();
    if (!hover) return;
    // Leaving a control also leaves its children.
    bool inside = false;
    for (const TControl* c = hover; c && !inside; c = c->Parent()) inside = c == control;
    if (!inside) return;
    Hide();
    hover_ = TComponentRef<TControl>();
  }

  // A press, the wheel or a key: the hint goes and stays away until the
  // pointer reaches another control.
  void Dismiss() {
    Hide();
    suppressed_ = true;
  }

  void Cancel() {
    Hide();
    hover_ = TComponentRef<TControl>();
  }

 private:
  // The control whose hint shows over `control`: itself or the nearest
  // parent that has one to show.
  static TControl* HintControl(TControl* control) {
    for (TControl* c = control; c; c = c->Parent()) {
      if (c->IsDesigning()) return nullptr;
      if (!c->Hint().empty()) return c->ShowHint() ? c : nullptr;
    }
    return nullptr;
  }

  void Arm() {
    if (!timer_) {
      timer_ = std::make_unique<TTimer>(nullptr);
      timer_->OnTimer = [this](TObject*) { Fire(); };
    }
    timer_->SetEnabled(false);
    timer_->SetInterval(std::max(1, Application()->HintPause()));
    timer_->SetEnabled(true);
  }

  void Fire() {
    timer_->SetEnabled(false);
    TControl* control = hover_.Get();
    if (!control || suppressed_ || !Application()->ShowHint()) return;
    if (!control->Visible() || control->Hint().empty()) return;
    if (!window_) window_ = std::make_unique<THintWindow>();
    const TPoint cursor = WindowSystem().CursorPos();
    window_->ActivateHint({cursor.X, cursor.Y + 20}, control->Hint());
    shownFor_ = control;
  }

  // A hint whose control was freed goes with it.
  void Reap() {
    if (window_ && window_->Showing() && !shownFor_) Hide();
  }

  void Hide() {
    if (timer_) timer_->SetEnabled(false);
    if (window_) window_->ReleaseHandle();
    shownFor_ = TComponentRef<TControl>();
  }

  std::unique_ptr<TTimer> timer_;
  std::unique_ptr<THintWindow> window_;
  TComponentRef<TControl> hover_;
  TComponentRef<TControl> shownFor_;
  bool suppressed_ = false;
};

}  // namespace

THintInfo CurrentHint() {
  return THintManager::Instance().Info();
}

void CancelHint() {
  THintManager::Instance().Cancel();
}

void HintFilterMessage(TControl* control, const TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      THintManager::Instance().MouseMove(control);
      break;
    case CM_MOUSELEAVE:
      THintManager::Instance().MouseLeave(control);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      THintManager::Instance().Dismiss();
      break;
    default:
      break;
  }
}

}  // namespace zuvovez
