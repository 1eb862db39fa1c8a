/*
 * Carries a top-level window through its life: showing and closing, modal runs, activation, focus
 * moves, framing and the handling of window events. Events come in through HandleWindowEvent,
 * which counts its nesting, and finish in EndDispatch, where a form marked by Release is deleted
 * or queued pixels are presented. Which form has the keyboard is shared state: g_activeForm names
 * the form and its windowFocused_ says whether it really holds the focus. Event handlers may free
 * the form, so methods that go on working after a handler hold a TComponentRef to the form and
 * stop once it is empty.
 */
#include "zuvovez/host/controls/Form.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

// Shared by all forms. Deactivate leaves it set and clears only windowFocused_, so a form named
// here is not necessarily active.
TComponentRef<TForm> g_activeForm;

// True when x is c or lies somewhere below it. A null x gives false, so callers can pass an empty
// reference's pointer.
bool Within(const TControl* x, const TControl* c) {
  for (; x; x = x->Parent())
    if (x == c) return true;
  return false;
}

}  // namespace

// --- Construction ------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  // Set although window_ is still 0; the platform window is made only by CreateWnd.
  handleAllocated_ = true;
  visible_ = false;
  SetControlStyle(
      TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetColor(clBtnFace);
  SetParentFont(false);
  eraseCanvas_ = std::make_unique<TCanvas>();
  SetBounds(0, 0, 320, 240);
  ResizeBuffer();
}

TForm::~TForm() {
  Destroying();
  if (OnDestroy) {
    // An exception leaving a destructor would end the program, so one thrown by the handler is
    // dropped and the teardown goes on.
    try {
      OnDestroy(this);
    } catch (...) {
    }
  }
  // Everything the form owns and every child goes while the form is still
  // whole, so that their last messages find a form to talk to.
  DestroyComponents();
  DestroyChildren();
  if (window_) {
    WindowSystem().DestroyWindow(window_);
    window_ = 0;
  }
  if (g_activeForm.Get() == this) g_activeForm = TComponentRef<TForm>();
}

TForm* TForm::ActiveForm() {
  return g_activeForm.Get();
}

// --- Designing -------------------------------------------------------------------------

void TForm::SetDesigner(TFormDesignHook* designer) {
  if (designer == designer_) return;
  TComponentRef<TControl> self(this);
  // A drag a control started must not go on under the designer.
  CancelCapture();
  // Cancelling the capture sends a message to the control, whose handler may have freed the form.
  if (!self) return;
  designer_ = designer;
  AddDamage(ClientRectOfForm(), true);
}

void TForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!c->HasParent()) proc(c);
  }
  TCustomControl::GetChildren(proc, root);
}

TCanvas* TForm::EraseCanvas() {
  // Bound to the whole buffer, again only when the buffer's pixels moved;
  // each erase moves its origin and clip.
  const TSurface s{buffer_.Bits(), buffer_.Width(), buffer_.Height(), buffer_.Stride()};
  const TSurface& bound = eraseCanvas_->Surface();
  if (bound.Pixels != s.Pixels || bound.Width != s.Width || bound.Height != s.Height ||
      bound.Stride != s.Stride)
    eraseCanvas_->Bind(s);
  return eraseCanvas_.get();
}

// --- Showing and closing -------------------------------------------------------------

void TForm::Show() {
  // An OnShow or OnActivate handler may free the form.
  TComponentRef<TControl> self(this);
  SetVisible(true);
  // SetVisible returns at once for a form that is already visible, so this call is what reaches
  // the window then.
  if (self && window_) WindowSystem().ShowWindow(window_, true);
}

void TForm::Hide() {
  SetVisible(false);
}

// OnShow runs while the form still counts as hidden, before it is placed, so bounds set in the
// handler are used. Activation comes last, once the window is up. Hiding ends the capture first
// and gives up the focus last.
void TForm::SetVisible(bool value) {
  if (value == Visible()) return;
  TComponentRef<TControl> self(this);
  if (value) {
    DoShow();
    if (!self) return;
    TControl::SetVisible(true);
    if (!self) return;
    // Placed before CreateWnd, which takes the new window's bounds from BoundsRect, so a new
    // window opens in its final place.
    PlaceForShowing();
    if (!self) return;
    // Hiding keeps the window, so a later showing reuses it.
    if (!window_) CreateWnd();
    if (window_) WindowSystem().ShowWindow(window_, true);
    AddDamage(ClientRectOfForm(), true);
    Activate();
  } else {
    DoHide();
    if (!self) return;
    CancelCapture();
    if (!self) return;
    TControl::SetVisible(false);
    if (!self) return;
    if (window_) WindowSystem().ShowWindow(window_, false);
    Deactivate();
  }
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

// Either query or close handler can stop this, by refusing or by caNone. Actions other than caNone
// and caFree hide the form. A modal form is not hidden here: setting modalResult_ ends the loop in
// ShowModal, which does the hiding, and a result already chosen is kept.
void TForm::Close() {
  TComponentRef<TControl> self(this);
  if (!CloseQuery() || !self) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (!self || action == caNone) return;
  if (modal_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    if (action == caFree) Release();
    return;
  }
  if (action == caFree) {
    Hide();
    if (self) Release();
  } else {
    Hide();
  }
}

// Closing from the title bar shows the path: Close turns mrNone into mrCancel, the loop's
// condition becomes true, the form is hidden and mrCancel is returned. A form freed on the way, or
// hidden without a result, also yields mrCancel.
TModalResult TForm::ShowModal() {
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  TComponentRef<TControl> self(this);
  modalResult_ = mrNone;
  modal_ = true;
  Show();
  if (!self) return mrCancel;
  // The reference is tested first, so that no member of a freed form is read.
  Application()->RunModal([this, self] { return !self || modalResult_ != mrNone || !Visible(); });
  if (!self) return mrCancel;
  modal_ = false;
  const TModalResult result = modalResult_ == mrNone ? mrCancel : modalResult_;
  if (Visible()) Hide();
  return result;
}

// Only marks the form. EndDispatch deletes it when its outermost event ends, so handlers still on
// the stack keep a valid form.
void TForm::Release() {
  releasePending_ = true;
}

TWinControl* TForm::ActiveControl() const {
  return activeControl_.Get();
}

// An inactive form only remembers the control, and Activate gives it the focus later. Null is
// accepted and means the form itself; a control of another form, or one that cannot take the
// focus, throws.
void TForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_.Get()) return;
  if (control == this) throw EInvalidOperation("A form cannot be its own active control");
  if (control && (control->ParentForm() != this || !control->CanFocus()))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (Active()) {
    SetFocusedControl(control);
  } else {
    activeControl_ = control;
  }
}

bool TForm::Active() const {
  return g_activeForm.Get() == this && windowFocused_;
}

void TForm::Activate() {
  if (Active()) return;
  TComponentRef<TControl> self(this);
  TForm* prev = g_activeForm.Get();
  // Must come before g_activeForm changes: Deactivate does nothing unless its form is still the
  // active one.
  if (prev && prev != this) prev->Deactivate();
  if (!self) return;
  g_activeForm = this;
  windowFocused_ = true;
  TWinControl* focus = activeControl_.Get();
  // The remembered control may have been disabled or hidden since; the form itself then takes the
  // focus.
  if (focus && !focus->CanFocus()) {
    activeControl_ = TComponentRef<TWinControl>();
    focus = nullptr;
  }
  TWinControl* target = focus ? focus : this;
  target->Perform(WM_SETFOCUS);
  if (!self) return;
  if (OnActivate) OnActivate(this);
}

// Keeps activeControl_, so that the next Activate returns the focus to the same control. The flag
// is cleared before WM_KILLFOCUS, so handlers already see an inactive form and a nested call
// returns at once.
void TForm::Deactivate() {
  if (!Active()) return;
  TComponentRef<TControl> self(this);
  windowFocused_ = false;
  TWinControl* focus = activeControl_.Get();
  (focus ? focus : this)->Perform(WM_KILLFOCUS);
  if (!self) return;
  if (OnDeactivate) OnDeactivate(this);
}

// --- Frame and placement -------------------------------------------------------

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (static_cast<int>(value) < 0 || value > TFormBorderStyle::bsSizeToolWin || value == borderStyle_) return;
  borderStyle_ = value;
  if (window_) WindowSystem().SetWindowFrame(window_, WindowFrame());
}

void TForm::SetBorderIcons(TBorderIcons value) {
  value = value * TBorderIcons{biSystemMenu, biMinimize, biMaximize};
  if (value == borderIcons_) return;
  borderIcons_ = value;
  if (window_) WindowSystem().SetWindowFrame(window_, WindowFrame());
}

// Moves nothing by itself; PlaceForShowing reads the value at the next showing. Values out of
// range are ignored.
void TForm::SetPosition(TPosition value) {
  if (value < poDesigned || value > poOwnerFormCenter) return;
  position_ = value;
}

// With all three icons, bsSizeable gets every button, while bsDialog keeps the window menu but
// loses minimise and maximise because its kind is not Normal. bsNone is of Normal kind too, but
// being unbordered it gets no buttons.
TWindowParams TForm::WindowFrame() const {
  using S = TFormBorderStyle;
  TWindowParams p;
  p.Resizable = borderStyle_ == S::bsSizeable || borderStyle_ == S::bsSizeToolWin;
  p.Bordered = borderStyle_ != S::bsNone;
  p.Kind = borderStyle_ == S::bsDialog                                           ? TWindowKind::Dialog
           : borderStyle_ == S::bsToolWindow || borderStyle_ == S::bsSizeToolWin ? TWindowKind::Tool
                                                                                 : TWindowKind::Normal;
  // Only a normal frame has minimise and maximise buttons, and only next to
  // the window menu.
  p.SystemMenu = p.Bordered && borderIcons_.Contains(biSystemMenu);
  const bool normal = p.Bordered && p.Kind == TWindowKind::Normal && p.SystemMenu;
  p.MinimizeBox = normal && borderIcons_.Contains(biMinimize);
  p.MaximizeBox = normal && borderIcons_.Contains(biMaximize);
  return p;
}

void TForm::PlaceForShowing() {
  if (position_ == poDesigned || IsDesigning()) return;
  const TPoint screen = WindowSystem().ScreenSize();
  TRect area(0, 0, screen.X, screen.Y);
  // A form is never centred on itself: a main form with poMainFormCenter falls back to the screen.
  auto shownForm = [this](TForm* f) { return f && f != this && f->Visible() ? f : nullptr; };
  TForm* around = nullptr;
  if (position_ == poOwnerFormCenter) around = shownForm(dynamic_cast<TForm*>(Owner()));
  if (!around && position_ != poScreenCenter) around = shownForm(Application()->MainForm());
  if (around) area = around->BoundsRect();
  // Centred, then kept on the screen, with the top left corner winning when
  // the form is larger than the screen. The sums are 64-bit: a user can set
  // any bounds.
  const auto centre = [](std::int64_t lo, std::int64_t extent, std::int64_t size, std::int64_t screenSize) {
    // On a 1920 pixel wide screen a 320 wide form lands at 800. Around a form at 1800 of width
    // 200, a 400 wide one gets 1700, then 1520 to stay on the screen. A 2000 wide form gets -80
    // and ends at 0.
    std::int64_t v = lo + (extent - size) / 2;
    v = std::min(v, screenSize - size);
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
  };
  SetBounds(centre(area.Left, area.Width(), Width(), screen.X),
            centre(area.Top, area.Height(), Height(), screen.Y), Width(), Height());
}

// --- Focus ---------------------------------------------------------------------------

TWinControl* TForm::FocusedControl() const {
  if (!Active()) return nullptr;
  TWinControl* c = activeControl_.Get();
  return c ? c : const_cast<TForm*>(this);
}

// Null and the form itself both mean that no control has the focus. If the form is not active it
// becomes so, and no WM_KILLFOCUS is sent, since none of its controls held the keyboard. After
// each message the work stops if the form is gone or the focus has moved again.
void TForm::SetFocusedControl(TWinControl* control) {
  if (control == this) control = nullptr;
  TComponentRef<TControl> self(this);
  const bool hadFocus = Active();
  if (!hadFocus) {
    // Taking the focus makes this form the active one.
    TForm* prev = g_activeForm.Get();
    if (prev && prev != this) prev->Deactivate();
    if (!self) return;
    g_activeForm = this;
    windowFocused_ = true;
  }
  TWinControl* old = activeControl_.Get();
  // On a form that has just become active even the same control goes on, because it still needs
  // its WM_SETFOCUS.
  if (old == control && hadFocus) return;
  // Stored before any message is sent, so that handlers see the new state and a nested focus move
  // shows up as a difference from control.
  activeControl_ = control;
  TWinControl* oldW = old ? old : this;
  TWinControl* newW = control ? control : this;
  // Handlers may free either control; the references keep a dead one from being messaged or passed
  // on.
  TComponentRef<TControl> oldRef(oldW), newRef(newW);
  if (hadFocus && oldW != newW) {
    oldW->Perform(WM_KILLFOCUS, reinterpret_cast<std::intptr_t>(newW));
    if (!self) return;
    // A handler that moved the focus elsewhere has the last word.
    if (activeControl_.Get() != control) return;
  }
  if (newRef) newW->Perform(WM_SETFOCUS, oldRef ? reinterpret_cast<std::intptr_t>(oldW) : 0);
  if (!self || activeControl_.Get() != control) return;
  // The containers that scroll bring the focused control into view, the
  // innermost first.
  if (control) {
    TComponentRef<TWinControl> focused(control);
    for (TWinControl* p = control->Parent(); p && p != this;) {
      TComponentRef<TWinControl> container(p);
      p->DescendantFocused(control);
      if (!container || !focused) break;
      p = container.Get()->Parent();
    }
    if (!self || activeControl_.Get() != control) return;
  }
  // Reached when activation returned the focus to the same control: nothing was entered or left.
  if (oldW == newW) return;
  // OnExit from the old control up to the common ancestor, then OnEnter from
  // below it down to the new control.
  std::vector<TComponentRef<TControl>> exits, enters;
  const TControl* common = nullptr;
  if (oldRef) {
    // From an edit on panel A to one on panel B, the common ancestor is the form: the edit and A
    // exit, then B and its edit enter. From a panel to its own child, the panel is common and only
    // the child enters.
    for (const TControl* x = oldW; x; x = x->Parent())
      if (Within(newW, x)) {
        common = x;
        break;
      }
    for (TControl* x = oldW; x && x != common; x = x->Parent()) exits.emplace_back(x);
  } else {
    // The old control is gone, so its chain of parents cannot be followed; no exits are sent and
    // everything below the form is entered.
    common = this;
  }
  for (TControl* x = newW; x && x != common; x = x->Parent()) enters.emplace_back(x);
  // Collected from the inside out, but OnEnter goes to the outermost container first.
  std::reverse(enters.begin(), enters.end());
  for (auto& r : exits) {
    if (TControl* x = r.Get()) x->Perform(CM_EXIT);
    if (!self || activeControl_.Get() != control) return;
  }
  for (auto& r : enters) {
    if (TControl* x = r.Get()) x->Perform(CM_ENTER);
    if (!self || activeControl_.Get() != control) return;
  }
}

// Clears whatever the form still remembers of the control or its descendants. While the form is
// active and the control stays on it, the focus moves to the form with the usual messages;
// otherwise the reference is dropped silently.
void TForm::DefocusControl(TControl* control, bool removing) {
  if (!control || control == this) return;
  if (Within(activeControl_.Get(), control)) {
    if (removing || !Active()) {
      activeControl_ = TComponentRef<TWinControl>();
    } else {
      SetFocusedControl(nullptr);
    }
  }
  if (Within(mouseControl_.Get(), control)) mouseControl_ = TComponentRef<TControl>();
  if (Within(pressedControl_.Get(), control)) pressedControl_ = TComponentRef<TControl>();
  if (Within(captureControl_.Get(), control)) CancelCapture();
}

void TForm::CancelCapture() {
  TControl* old = captureControl_.Get();
  if (!old) return;
  // Cleared before the message, so that a handler that cancels again finds no capture and does not
  // recurse.
  captureControl_ = TComponentRef<TControl>();
  // The control hears that its press is over, so that it ends a drag (and
  // lets a confined pointer go) and forgets a half-done click; a control
  // being destroyed has nothing left to end.
  if (!old->IsDestroying()) old->Perform(WM_CANCELMODE);
}

TWinControl* GetFocus() {
  TForm* f = TForm::ActiveForm();
  return f ? f->FocusedControl() : nullptr;
}

// --- Window system -------------------------------------------------------------------------

void TForm::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style = WS_CLIPCHILDREN | (Visible() ? std::uint32_t(WS_VISIBLE) : 0u);
  params.Parent = nullptr;
}

void TForm::CreateWnd() {
  handleAllocated_ = true;
  if (window_) return;
  TCreateParams cp;
  CreateParams(cp);
  TWindowParams wp = WindowFrame();
  wp.Caption = Text();
  wp.Bounds = BoundsRect();
  window_ = WindowSystem().CreateWindow(wp, this);
  // The new window has no content yet, so the whole form is painted again.
  AddDamage(ClientRectOfForm(), true);
  cursorKnown_ = false;
}

void TForm::DestroyWnd() {
  if (window_) {
    WindowSystem().DestroyWindow(window_);
    // With window_ at 0, later caption, frame and bounds changes stay in the form until CreateWnd
    // reads them.
    window_ = 0;
  }
  handleAllocated_ = false;
}

void TForm::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  if (window_) WindowSystem().SetWindowCaption(window_, Text());
}

void TForm::WMSize(TMessage& message) {
  ResizeBuffer();
  // A size that came from the window system is not echoed back to it.
  if (window_ && !fromWindow_) WindowSystem().SetWindowBounds(window_, BoundsRect());
  TCustomControl::WMSize(message);
}

void TForm::WMMove(TMessage& message) {
  if (window_ && !fromWindow_) WindowSystem().SetWindowBounds(window_, BoundsRect());
  TCustomControl::WMMove(message);
}

// dispatchDepth_ belongs to this form and puts off its deletion; batchDepth_ is shared by all
// forms and holds back presenting. Both must be undone on every way out, but the first only if the
// form still exists.
void TForm::HandleWindowEvent(const TWindowEvent& e) {
  TComponentRef<TControl> self(this);
  ++dispatchDepth_;
  ++batchDepth_;
  try {
    switch (e.kind) {
      case TWindowEvent::Kind::MouseMove:
      case TWindowEvent::Kind::MouseDown:
      case TWindowEvent::Kind::MouseUp:
      case TWindowEvent::Kind::MouseWheel:
        // Only mouse and key events are offered to the designer; focus, closing and bounds events
        // are handled as usual. The designer may free the form, hence the test that follows.
        if (designer_ && designer_->IsDesignEvent(*this, e)) break;
        if (self) RouteMouse(e);
        break;
      case TWindowEvent::Kind::KeyDown:
      case TWindowEvent::Kind::KeyUp:
      case TWindowEvent::Kind::Char:
        if (designer_ && designer_->IsDesignEvent(*this, e)) break;
        if (self) RouteKey(e);
        break;
      case TWindowEvent::Kind::FocusIn:
        Activate();
        break;
      case TWindowEvent::Kind::FocusOut:
        Deactivate();
        break;
      case TWindowEvent::Kind::MouseEnter:
        break;
      case TWindowEvent::Kind::MouseLeave:
        // While a control holds the capture, leaving the window does not change the control under
        // the pointer.
        if (!captureControl_) UpdateMouseControl(nullptr);
        break;
      case TWindowEvent::Kind::Close:
        Close();
        break;
      case TWindowEvent::Kind::Resized:
        fromWindow_ = true;
        SetBounds(Left(), Top(), e.Size.X, e.Size.Y);
        if (self) fromWindow_ = false;
        break;
      case TWindowEvent::Kind::Moved:
        fromWindow_ = true;
        SetBounds(e.Pos.X, e.Pos.Y, Width(), Height());
        if (self) fromWindow_ = false;
        break;
      case TWindowEvent::Kind::Expose:
        // The back buffer still holds the picture, so it is presented again without painting any
        // control.
        QueuePresent(ClientRectOfForm());
        break;
    }
  } catch (...) {
    // Without this a throwing handler would leave the counters raised, and neither presenting nor
    // a pending Release would happen again. EndDispatch may delete the form, so only the rethrow
    // follows.
    --batchDepth_;
    if (self) {
      --dispatchDepth_;
      fromWindow_ = false;
      EndDispatch();
    }
    throw;
  }
  // Static, so it is lowered even when the form is gone.
  --batchDepth_;
  if (!self) return;
  --dispatchDepth_;
  EndDispatch();
}

// Does nothing for an event nested in another: depth 2 drops to 1 and the outer event finishes the
// work. It may delete the form, so callers must not touch members afterwards. The form must have
// been created with new.
void TForm::EndDispatch() {
  if (dispatchDepth_ > 0) return;
  if (releasePending_) {
    delete this;
    return;
  }
  if (batchDepth_ == 0) FlushPresents();
}

void TForm::BeginBatch() {
  ++batchDepth_;
}

// Only the call that closes the last open batch presents; after two BeginBatch calls the first
// EndBatch just lowers the count. A surplus call is ignored.
void TForm::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) {
    // Walks a copy and checks each entry again, so that a form going away during the loop is
    // skipped.
    for (TWindowClient* c : std::vector<TWindowClient*>(WindowClients())) {
      if (!IsWindowClient(c)) continue;
      if (auto* f = dynamic_cast<TForm*>(c); f && f->dispatchDepth_ == 0 && f->paintDepth_ == 0)
        f->FlushPresents();
    }
  }
}

}  // namespace zuvovez
