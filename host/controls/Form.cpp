#include "zuvovez/host/controls/Form.h"

#include <algorithm>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {

namespace {

TComponentRef<TForm> g_activeForm;
int g_batchDepth = 0;

std::uint64_t Area(const TRect& r) {
  if (IsRectEmpty(r)) return 0;
  return static_cast<std::uint64_t>(r.Width()) * static_cast<std::uint64_t>(r.Height());
}

bool RectContains(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Adds r to a list of rectangles, joining it with the ones it overlaps when
// the joined rectangle wastes no more than their overlap: the list stays
// short and no pixel is painted twice without need.
template <typename T, typename GetRect, typename Join>
void AddMerged(std::vector<T>& list, T item, GetRect rectOf, Join join) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TRect& a = rectOf(list[i]);
      const TRect& b = rectOf(item);
      if (RectContains(a, b)) {
        join(list[i], item);
        return;
      }
      TRect u;
      UnionRect(u, a, b);
      TRect overlap;
      IntersectRect(overlap, a, b);
      if (RectContains(b, a) || Area(u) <= Area(a) + Area(b) - Area(overlap)) {
        join(item, list[i]);
        rectOf(item) = u;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  list.push_back(item);
  // A flood of scattered rectangles is painted as one.
  if (list.size() > 64) {
    T all = list.front();
    for (std::size_t i = 1; i < list.size(); ++i) {
      TRect u;
      UnionRect(u, rectOf(all), rectOf(list[i]));
      join(all, list[i]);
      rectOf(all) = u;
    }
    list.assign(1, all);
  }
}

bool Within(const TControl* x, const TControl* c) {
  for (; x; x = x->Parent())
    if (x == c) return true;
  return false;
}

}  // namespace

// --- Construction ------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  isForm_ = true;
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
  isForm_ = false;
}

TForm* TForm::ActiveForm() {
  return g_activeForm.Get();
}

void TForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!c->HasParent()) proc(c);
  }
  TCustomControl::GetChildren(proc, root);
}

TCanvas* TForm::EraseCanvas() {
  return eraseCanvas_.get();
}

// --- Showing and closing -------------------------------------------------------------

void TForm::Show() {
  SetVisible(true);
  if (window_) WindowSystem().ShowWindow(window_, true);
}

void TForm::Hide() {
  SetVisible(false);
}

void TForm::SetVisible(bool value) {
  if (value == Visible()) return;
  TComponentRef<TControl> self(this);
  if (value) {
    DoShow();
    if (!self) return;
    TControl::SetVisible(true);
    if (!self) return;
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

TModalResult TForm::ShowModal() {
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  TComponentRef<TControl> self(this);
  modalResult_ = mrNone;
  modal_ = true;
  Show();
  if (!self) return mrCancel;
  Application()->RunModal([this, self] { return !self || modalResult_ != mrNone || !Visible(); });
  if (!self) return mrCancel;
  modal_ = false;
  const TModalResult result = modalResult_ == mrNone ? mrCancel : modalResult_;
  if (Visible()) Hide();
  return result;
}

void TForm::Release() {
  releasePending_ = true;
}

TWinControl* TForm::ActiveControl() const {
  return activeControl_.Get();
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_.Get()) return;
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
  if (prev && prev != this) prev->Deactivate();
  if (!self) return;
  g_activeForm = this;
  windowFocused_ = true;
  TWinControl* focus = activeControl_.Get();
  if (focus && !focus->CanFocus()) {
    activeControl_ = TComponentRef<TWinControl>();
    focus = nullptr;
  }
  TWinControl* target = focus ? focus : this;
  target->Perform(WM_SETFOCUS);
  if (!self) return;
  if (OnActivate) OnActivate(this);
}

void TForm::Deactivate() {
  if (!Active()) return;
  TComponentRef<TControl> self(this);
  windowFocused_ = false;
  TWinControl* focus = activeControl_.Get();
  (focus ? focus : this)->Perform(WM_KILLFOCUS);
  if (!self) return;
  if (OnDeactivate) OnDeactivate(this);
}

// --- Focus ---------------------------------------------------------------------------

TWinControl* TForm::FocusedControl() const {
  if (!Active()) return nullptr;
  TWinControl* c = activeControl_.Get();
  return c ? c : const_cast<TForm*>(this);
}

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
  if (old == control && hadFocus) return;
  activeControl_ = control;
  TWinControl* oldW = old ? old : this;
  TWinControl* newW = control ? control : this;
  TComponentRef<TControl> oldRef(oldW), newRef(newW);
  if (hadFocus && oldW != newW) {
    oldW->Perform(WM_KILLFOCUS, reinterpret_cast<std::intptr_t>(newW));
    if (!self) return;
    // A handler that moved the focus elsewhere has the last word.
    if (activeControl_.Get() != control) return;
  }
  if (newRef) newW->Perform(WM_SETFOCUS, oldRef ? reinterpret_cast<std::intptr_t>(oldW) : 0);
  if (!self || activeControl_.Get() != control) return;
  if (oldW == newW) return;
  // OnExit from the old control up to the common ancestor, then OnEnter from
  // below it down to the new control.
  std::vector<TComponentRef<TControl>> exits, enters;
  const TControl* common = nullptr;
  if (oldRef) {
    for (const TControl* x = oldW; x; x = x->Parent())
      if (Within(newW, x)) {
        common = x;
        break;
      }
    for (TControl* x = oldW; x && x != common; x = x->Parent()) exits.emplace_back(x);
  } else {
    common = this;
  }
  for (TControl* x = newW; x && x != common; x = x->Parent()) enters.emplace_back(x);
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
  TWindowParams wp;
  wp.Caption = Text();
  wp.Bounds = BoundsRect();
  window_ = WindowSystem().CreateWindow(wp, this);
  AddDamage(ClientRectOfForm(), true);
  cursorKnown_ = false;
}

void TForm::DestroyWnd() {
  if (window_) {
    WindowSystem().DestroyWindow(window_);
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
  if (window_ && !fromWindow_) WindowSystem().SetWindowBounds(window_, BoundsRect());
  TCustomControl::WMSize(message);
}

void TForm::WMMove(TMessage& message) {
  if (window_ && !fromWindow_) WindowSystem().SetWindowBounds(window_, BoundsRect());
  TCustomControl::WMMove(message);
}

void TForm::HandleWindowEvent(const TWindowEvent& e) {
  TComponentRef<TControl> self(this);
  ++dispatchDepth_;
  ++g_batchDepth;
  try {
    switch (e.kind) {
      case TWindowEvent::Kind::MouseMove:
      case TWindowEvent::Kind::MouseDown:
      case TWindowEvent::Kind::MouseUp:
      case TWindowEvent::Kind::MouseWheel:
        RouteMouse(e);
        break;
      case TWindowEvent::Kind::KeyDown:
      case TWindowEvent::Kind::KeyUp:
      case TWindowEvent::Kind::Char:
        RouteKey(e);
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
        QueuePresent(ClientRectOfForm());
        break;
    }
  } catch (...) {
    --g_batchDepth;
    if (self) {
      --dispatchDepth_;
      fromWindow_ = false;
      EndDispatch();
    }
    throw;
  }
  --g_batchDepth;
  if (!self) return;
  --dispatchDepth_;
  EndDispatch();
}

void TForm::EndDispatch() {
  if (dispatchDepth_ > 0) return;
  if (releasePending_) {
    delete this;
    return;
  }
  if (g_batchDepth == 0) FlushPresents();
}

void TForm::BeginBatch() {
  ++g_batchDepth;
}

void TForm::EndBatch() {
  if (g_batchDepth > 0 && --g_batchDepth == 0) {
    for (TWindowClient* c : std::vector<TWindowClient*>(WindowClients())) {
      if (!IsWindowClient(c)) continue;
      if (auto* f = dynamic_cast<TForm*>(c); f && f->dispatchDepth_ == 0 && f->paintDepth_ == 0)
        f->FlushPresents();
    }
  }
}

// --- Mouse ------------------------------------------------------------------------------------

TControl* TForm::CaptureControl() const {
  return captureControl_.Get();
}

void TForm::SetCaptureControl(TControl* control) {
  if (control && control->ParentForm() != this) return;
  captureControl_ = control;
}

TControl* TForm::MouseControl() const {
  return mouseControl_.Get();
}

TControl* TForm::HitTest(TPoint p, bool allowDisabled, TPoint* local) const {
  const TWinControl* w = this;
  TPoint q = p;
  for (;;) {
    const TWinControl* inner = nullptr;
    for (auto it = w->winControls_.rbegin(); it != w->winControls_.rend(); ++it) {
      TControl* c = *it;
      if (!c->Visible() || (c->ControlStyle().Contains(csNoDesignVisible) && c->IsDesigning())) continue;
      if (!PtInRect(c->BoundsRect(), q)) continue;
      // A disabled window takes no input, and none passes through it.
      if (!c->Enabled() && !allowDisabled) return nullptr;
      inner = static_cast<const TWinControl*>(c);
      break;
    }
    if (inner) {
      q.X -= inner->Left();
      q.Y -= inner->Top();
      w = inner;
      continue;
    }
    if (TControl* c = w->ControlAtPos(q, allowDisabled, false)) {
      if (local) *local = {q.X - c->Left(), q.Y - c->Top()};
      return c;
    }
    if (local) *local = q;
    return const_cast<TWinControl*>(w);
  }
}

void TForm::UpdateMouseControl(TControl* control) {
  TControl* old = mouseControl_.Get();
  if (old == control) return;
  TComponentRef<TControl> self(this), oldRef(old), newRef(control);
  mouseControl_ = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (!self) return;
  if (newRef && mouseControl_.Get() == control) control->Perform(CM_MOUSEENTER);
  if (!self) return;
  if (newRef) UpdateCursor(control);
}

void TForm::UpdateCursor(TControl* control) {
  TCursor cursor = crDefault;
  for (const TControl* c = control; c; c = c->Parent()) {
    if (c->Cursor() != crDefault) {
      cursor = c->Cursor();
      break;
    }
  }
  if (cursorKnown_ && cursor == shownCursor_) return;
  shownCursor_ = cursor;
  cursorKnown_ = true;
  if (window_) WindowSystem().SetCursorShape(window_, Screen()->CursorShape(cursor));
}

void TForm::RouteMouse(const TWindowEvent& e) {
  TComponentRef<TControl> self(this);
  lastShift_ = e.Shift;
  SetKeyboardShiftState(e.Shift);
  const TPoint p = e.Pos;
  // Enter and leave follow the pointer, also over disabled controls; while
  // the mouse is captured the capturing control keeps the cursor.
  if (!captureControl_) {
    UpdateMouseControl(HitTest(p, true, nullptr));
    if (!self) return;
  }
  TControl* target = captureControl_.Get();
  TPoint local;
  if (target) {
    const TPoint o = target->FormOrigin();
    local = {p.X - o.X, p.Y - o.Y};
  } else {
    target = HitTest(p, false, &local);
  }
  if (!target) return;
  TComponentRef<TControl> targetRef(target);
  // ssDouble comes from the double-click handlers, not from the event.
  std::intptr_t keys = ShiftStateToKeys(e.Shift) & ~MK_DOUBLE;
  std::uint32_t msg = WM_MOUSEMOVE;
  const std::uint32_t downBase[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  const std::uint32_t upBase[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  const int b = static_cast<int>(e.Button);
  switch (e.kind) {
    case TWindowEvent::Kind::MouseDown: {
      // An even click count is the second press of a double click.
      const bool dbl = e.ClickCount >= 2 && e.ClickCount % 2 == 0;
      msg = dbl ? downBase[b] + 2 : downBase[b];
      if (e.Button == mbLeft) pressedControl_ = target;
      break;
    }
    case TWindowEvent::Kind::MouseUp:
      msg = upBase[b];
      if (e.Button == mbLeft) {
        // A press that ended on another control clicks nothing.
        TControl* pressed = pressedControl_.Get();
        if (pressed && pressed != target) pressed->controlState_.Exclude(csClicked);
        pressedControl_ = TComponentRef<TControl>();
      }
      break;
    case TWindowEvent::Kind::MouseWheel: {
      const TPoint screen = ClientToScreen(p);
      target->Perform(
          WM_MOUSEWHEEL,
          (keys & 0xFFFF) | (static_cast<std::intptr_t>(static_cast<std::uint16_t>(e.WheelDelta)) << 16),
          PointToLParam(screen));
      return;
    }
    default:
      break;
  }
  target->Perform(msg, keys, PointToLParam(local));
  if (!self || !targetRef) return;
  if (e.kind == TWindowEvent::Kind::MouseUp && e.Button == mbRight) {
    target->Perform(WM_CONTEXTMENU, 0, PointToLParam(ClientToScreen(p)));
  }
}

// --- Keyboard -----------------------------------------------------------------------------------

void TForm::RouteKey(const TWindowEvent& e) {
  TComponentRef<TControl> self(this);
  SetKeyboardShiftState(e.Shift);
  TWinControl* target = activeControl_.Get();
  if (!target || !target->CanFocus()) target = this;
  TComponentRef<TControl> targetRef(target);
  switch (e.kind) {
    case TWindowEvent::Kind::KeyDown: {
      swallowChar_ = 0;
      const TKey key = e.Key;
      std::intptr_t mask = 0;
      switch (key) {
        case VK_TAB:
          mask = DLGC_WANTTAB;
          break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          mask = DLGC_WANTARROWS;
          break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
          mask = DLGC_WANTALLKEYS;
          break;
        default:
          break;
      }
      if (mask) {
        // A key the control does not ask for is a dialog key of the form.
        const bool special = target->Perform(CM_WANTSPECIALKEY, key) != 0;
        if (!self || !targetRef) return;
        const bool wanted = special || (target->Perform(WM_GETDLGCODE) & mask) != 0;
        if (!self || !targetRef) return;
        if (!wanted) {
          const bool handled = Perform(CM_DIALOGKEY, key) != 0;
          if (!self) return;
          if (handled) {
            swallowChar_ = key;
            return;
          }
          if (!targetRef) return;
        }
      }
      const std::intptr_t keyData = e.Repeat ? (std::intptr_t(1) << 30) : 0;
      target->Perform(WM_KEYDOWN, key, keyData);
      break;
    }
    case TWindowEvent::Kind::KeyUp:
      target->Perform(WM_KEYUP, e.Key, 0);
      break;
    case TWindowEvent::Kind::Char: {
      const std::vector<char32_t> chars = DecodeUtf8(e.Text);
      if (chars.empty()) return;
      const char32_t ch = chars.front();
      if (swallowChar_ &&
          ((swallowChar_ == VK_TAB && ch == U'\t') || (swallowChar_ == VK_RETURN && ch == U'\r') ||
           (swallowChar_ == VK_ESCAPE && ch == 0x1B))) {
        swallowChar_ = 0;
        return;
      }
      target->Perform(WM_CHAR, static_cast<std::intptr_t>(ch));
      break;
    }
    default:
      break;
  }
}

void TForm::CMDialogKey(TMessage& m) {
  const TShiftState shift = KeyboardShiftState();
  if (!shift.Contains(ssAlt)) {
    switch (m.WParam) {
      case VK_TAB:
        if (!shift.Contains(ssCtrl)) {
          SelectNext(activeControl_.Get(), !shift.Contains(ssShift), true);
          m.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (TWinControl* a = activeControl_.Get()) {
          if (a->Parent()) a->Parent()->SelectNext(a, m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
          m.Result = 1;
        }
        return;
      default:
        break;
    }
  }
  TCustomControl::CMDialogKey(m);
}

// --- Painting -------------------------------------------------------------------------------------

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::ResizeBuffer() {
  if (buffer_.Width() == Width() && buffer_.Height() == Height()) return;
  buffer_.SetSize(Width(), Height());
  // Every canvas pointing into the old pixels lets go; they bind again on use.
  UnbindCanvases();
  eraseCanvas_->Unbind();
  damage_.clear();
  presentQueue_.clear();
  AddDamage(ClientRectOfForm(), true);
}

void TForm::AddDamage(const TRect& formRect, bool erase) {
  TRect r;
  if (!IntersectRect(r, formRect, ClientRectOfForm())) return;
  AddMerged(
      damage_, Damage{r, erase}, [](Damage& d) -> TRect& { return d.R; },
      [](Damage& into, const Damage& from) { into.Erase = into.Erase || from.Erase; });
}

std::vector<TRect> TForm::PendingDamage() const {
  std::vector<TRect> out;
  for (const Damage& d : damage_) out.push_back(d.R);
  return out;
}

void TForm::QueuePresent(const TRect& formRect) {
  TRect r;
  if (!IntersectRect(r, formRect, ClientRectOfForm())) return;
  AddMerged(
      presentQueue_, r, [](TRect& x) -> TRect& { return x; }, [](TRect&, const TRect&) {});
  if (dispatchDepth_ == 0 && paintDepth_ == 0 && g_batchDepth == 0) FlushPresents();
}

void TForm::FlushPresents() {
  if (presentQueue_.empty()) return;
  std::vector<TRect> rects;
  rects.swap(presentQueue_);
  if (!window_ || !Visible()) return;
  for (const TRect& r : rects) stats_.PresentedPixels += Area(r);
  ++stats_.PresentCalls;
  const TSurface s{buffer_.Bits(), buffer_.Width(), buffer_.Height(), buffer_.Stride()};
  WindowSystem().Present(window_, s, rects);
}

void TForm::PaintDamage(const TRect& formRect, bool erase) {
  ++paintDepth_;
  TComponentRef<TControl> self(this);
  try {
    PaintControl(formRect, erase);
  } catch (...) {
    if (self) --paintDepth_;
    throw;
  }
  if (self) --paintDepth_;
}

void TForm::PaintPending() {
  if (releasePending_ && dispatchDepth_ == 0) {
    delete this;
    return;
  }
  if (damage_.empty() && presentQueue_.empty()) return;
  TComponentRef<TControl> self(this);
  std::vector<Damage> list;
  list.swap(damage_);
  if (!list.empty()) ++stats_.PaintPasses;
  for (const Damage& d : list) {
    PaintDamage(d.R, d.Erase);
    if (!self) return;
    AddMerged(
        presentQueue_, d.R, [](TRect& x) -> TRect& { return x; }, [](TRect&, const TRect&) {});
  }
  if (paintDepth_ == 0) FlushPresents();
}

void TForm::PaintRectNow(const TRect& formRect, bool erase) {
  TRect r;
  if (!IntersectRect(r, formRect, ClientRectOfForm())) return;
  // Pending damage inside the rectangle is painted with it.
  for (auto it = damage_.begin(); it != damage_.end();) {
    if (RectContains(r, it->R)) {
      erase = erase || it->Erase;
      it = damage_.erase(it);
    } else {
      ++it;
    }
  }
  TComponentRef<TControl> self(this);
  ++stats_.PaintPasses;
  PaintDamage(r, erase);
  if (!self) return;
  QueuePresent(r);
}

void TForm::UpdateRect(const TRect& formRect) {
  std::vector<Damage> now;
  for (auto it = damage_.begin(); it != damage_.end();) {
    TRect x;
    if (IntersectRect(x, it->R, formRect)) {
      now.push_back(*it);
      it = damage_.erase(it);
    } else {
      ++it;
    }
  }
  if (now.empty()) return;
  TComponentRef<TControl> self(this);
  ++stats_.PaintPasses;
  for (const Damage& d : now) {
    PaintDamage(d.R, d.Erase);
    if (!self) return;
    QueuePresent(d.R);
  }
}

}  // namespace zuvovez
