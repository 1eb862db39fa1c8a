// The form's input routing: which control gets a mouse event (capture,
// hit testing, enter and leave, the cursor) and a key (preview, dialog
// keys, the focused control).
#include <cstdint>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {

// --- Mouse ------------------------------------------------------------------------------------

TControl* TForm::CaptureControl() const {
  return captureControl_.Get();
}

void TForm::SetCaptureControl(TControl* control) {
  // A control of another form is refused and the current capture stays as it was; null passes the
  // test and ends the capture.
  if (control && control->ParentForm() != this) return;
  captureControl_ = control;
}

TControl* TForm::MouseControl() const {
  return mouseControl_.Get();
}

// Walks down from the form, one nested window per round, with q always relative to w. For example,
// with p at (50,40), a panel at (10,10) and a control at (30,20) inside it, q becomes (40,30) and
// local (10,10). Null comes back only when allowDisabled is false and a disabled window lies under
// the point; otherwise the innermost window itself is the last resort.
TControl* TForm::HitTest(TPoint p, bool allowDisabled, TPoint* local) const {
  const TWinControl* w = this;
  TPoint q = p;
  for (;;) {
    const TWinControl* inner = nullptr;
    // Runs from the back of the list, so where siblings overlap the later one gets the point and
    // those before it are not looked at.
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

// Both messages run handlers that may free the form or either control, or move the mouse control
// again, hence the checks after each. The new control is stored first, so a leave handler that
// asks MouseControl already sees it.
void TForm::UpdateMouseControl(TControl* control) {
  TControl* old = mouseControl_.Get();
  if (old == control) return;
  TComponentRef<TControl> self(this), oldRef(old), newRef(control);
  mouseControl_ = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (!self) return;
  // Skipped when the leave handler freed the control or made another one current, so no enter
  // arrives for a control already left.
  if (newRef && mouseControl_.Get() == control) control->Perform(CM_MOUSEENTER);
  if (!self) return;
  if (newRef) UpdateCursor(control);
}

void TForm::UpdateCursor(TControl* control) {
  TCursor cursor = crDefault;
  // The nearest control up the parent chain with a cursor of its own decides; crDefault means to
  // ask the parent.
  for (const TControl* c = control; c; c = c->Parent()) {
    if (c->Cursor() != crDefault) {
      cursor = c->Cursor();
      break;
    }
  }
  // Until cursorKnown_ is set, shownCursor_ says nothing about the window, so the first call
  // always goes through.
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
  // A captured control gets the event wherever the pointer is, so local may be negative or beyond
  // its size: with its origin at (100,50) and the pointer at (90,60), local is (-10,10).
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
  // Both tables are indexed by the button's value and so depend on the order left, right, middle.
  const std::uint32_t downBase[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  const std::uint32_t upBase[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  const int b = static_cast<int>(e.Button);
  switch (e.kind) {
    case TWindowEvent::Kind::MouseDown: {
      // An even click count is the second press of a double click.
      const bool dbl = e.ClickCount >= 2 && e.ClickCount % 2 == 0;
      // Each button's double-click message is its down message plus 2. Click counts 1, 2, 3, 4
      // thus give down, double, down, double.
      msg = dbl ? downBase[b] + 2 : downBase[b];
      if (e.Button == mbLeft) pressedControl_ = target;
      break;
    }
    case TWindowEvent::Kind::MouseUp:
      msg = upBase[b];
      if (e.Button == mbLeft) {
        // A press that ended on another control clicks nothing.
        TControl* pressed = pressedControl_.Get();
        // Must come before the release is sent below, so that the pressed control no longer counts
        // as clicked when its own or another handler runs.
        if (pressed && pressed != target) pressed->controlState_.Exclude(csClicked);
        pressedControl_ = TComponentRef<TControl>();
      }
      break;
    case TWindowEvent::Kind::MouseWheel: {
      // The wheel message carries screen coordinates, unlike the other mouse messages, and its
      // delta in the high word. The 16-bit cast keeps a negative delta out of the bits above: -120
      // becomes 0xFF88.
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
      // Each key press starts afresh, so a character is dropped only on account of the latest key
      // down.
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
      // Alt with a letter or digit is an accelerator when a control's
      // caption marks it; the character that follows is dropped then.
      if (e.Shift.Contains(ssAlt) && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))) {
        const bool taken = Perform(CM_DIALOGCHAR, key) != 0;
        if (!self) return;
        if (taken) {
          swallowChar_ = key;
          return;
        }
        if (!targetRef) return;
      }
      // Keys with no mask skip the dialog stage and go straight to the target.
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
          // The dialog key was not handled, but its handlers may still have freed the target.
          if (!targetRef) return;
        }
      }
      // Bit 30 of the key data tells the control that the key was already down.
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
      // The character must match the handled key; any other is delivered. Clearing bit 0x20 on
      // both sides ignores case: after Alt+F, 'f' (0x66) becomes 0x46, which equals 'F'. Digits
      // lose the same bit on both sides and still match.
      if (swallowChar_ &&
          ((swallowChar_ == VK_TAB && ch == U'\t') || (swallowChar_ == VK_RETURN && ch == U'\r') ||
           (swallowChar_ == VK_ESCAPE && ch == 0x1B) ||
           (swallowChar_ >= '0' && swallowChar_ <= 'Z' &&
            (ch & ~char32_t(0x20)) == static_cast<char32_t>(swallowChar_ & ~0x20)))) {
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

// A nonzero Result makes RouteKey stop and drop the character that follows. Keys with Alt,
// Ctrl+Tab and whatever is not listed go to the inherited handler.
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
          // Right and down go forward, left and up back, starting from the active control within
          // its parent. Without an active control Result is left alone, so the arrow can still
          // reach the target as a normal key.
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

}  // namespace zuvovez
