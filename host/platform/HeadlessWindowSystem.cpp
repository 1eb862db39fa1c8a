/*
 * Simulates a desktop in memory: windows, pointer, keyboard focus, popup menus and time are plain
 * state that calls change at once, while the resulting notifications wait in one queue. Injected
 * input is aimed at its window when queued, using the z-order, focus and mouse grab of that
 * moment. WaitAndDispatch later hands each event to the window's client or runs the queued task,
 * in order. Pixels take a separate path: Present copies damaged areas into the window's frame,
 * from which the bitmap methods read. Window ids are looked up at each use, so an id that outlives
 * its window finds nothing.
 */
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

namespace {

using K = TWindowEvent::Kind;

bool IsModifier(std::uint16_t key) {
  return key == VK_SHIFT || key == VK_LSHIFT || key == VK_RSHIFT || key == VK_CONTROL || key == VK_LCONTROL ||
         key == VK_RCONTROL || key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}

// Call it only for keys that IsModifier accepts: whatever is neither Shift nor Ctrl comes out as
// ssAlt. Left, right and neutral codes of a key share one flag.
TShiftStateFlag ModifierFlag(std::uint16_t key) {
  if (key == VK_SHIFT || key == VK_LSHIFT || key == VK_RSHIFT) return ssShift;
  if (key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL) return ssCtrl;
  return ssAlt;
}

TShiftStateFlag ButtonFlag(TMouseButton b) {
  switch (b) {
    case mbRight:
      return ssRight;
    case mbMiddle:
      return ssMiddle;
    default:
      return ssLeft;
  }
}

// Follows the indices one menu level at a time, so {2, 0} is the first entry in the submenu of the
// third item. A hidden, disabled or separator item anywhere on the way makes the whole path
// invalid. An empty path gives null, and the result points into the caller's items.
const TPopupMenuItem* ItemAt(const std::vector<TPopupMenuItem>& items, const std::vector<int>& path) {
  const std::vector<TPopupMenuItem>* level = &items;
  const TPopupMenuItem* item = nullptr;
  for (int index : path) {
    if (index < 0 || index >= static_cast<int>(level->size())) return nullptr;
    item = &(*level)[static_cast<std::size_t>(index)];
    if (!item->Visible || !item->Enabled || item->Caption == "-") return nullptr;
    level = &item->Items;
  }
  return item;
}

// Depth-first search that uses path as its stack: the index is pushed before descending and popped
// when the branch fails. On success path leads to the first match, on failure it is as it came in.
// Only items without a submenu match; whether the item is visible and enabled is left to ItemAt.
bool FindCaption(const std::vector<TPopupMenuItem>& items, const std::string& caption,
                 std::vector<int>& path) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    path.push_back(static_cast<int>(i));
    if (StripAccelerator(items[i].Caption) == caption && items[i].Items.empty()) return true;
    if (FindCaption(items[i].Items, caption, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

THeadlessWindowSystem::THeadlessWindowSystem() {
  SetNow(EncodeDate(2020, 6, 15) + EncodeTime(10, 0, 0, 0));
}

THeadlessWindowSystem::~THeadlessWindowSystem() = default;

// --- Windows ---

THeadlessWindowSystem::Record* THeadlessWindowSystem::Find(TWindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

const THeadlessWindowSystem::Record* THeadlessWindowSystem::Find(TWindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

// Ids count up from 1 and are not reused, which leaves 0 free to mean "no window". The new window
// is on top of the z-order but invisible, so WindowAt passes over it until ShowWindow.
TWindowId THeadlessWindowSystem::CreateWindow(const TWindowParams& params, TWindowClient* client) {
  TWindowId id = nextId_++;
  Record& r = windows_[id];
  r.Info.Params = params;
  r.Client = client;
  ResizeFrame(r, params.Bounds.Width(), params.Bounds.Height());
  zOrder_.push_back(id);
  return id;
}

void THeadlessWindowSystem::DestroyWindow(TWindowId window) {
  if (!windows_.erase(window)) return;
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), window), zOrder_.end());
  // Events still queued for the window are dropped at dispatch.
  if (focused_ == window) focused_ = 0;
  // Cleared without a MouseLeave, as there is no client left to receive it.
  if (hover_ == window) hover_ = 0;
  if (grabbed_ == window) grabbed_ = 0;
}

void THeadlessWindowSystem::Raise(TWindowId id) {
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), id), zOrder_.end());
  zOrder_.push_back(id);
}

void THeadlessWindowSystem::ShowWindow(TWindowId window, bool visible) {
  Record* r = Find(window);
  if (!r || r->Info.Visible == visible) return;
  r->Info.Visible = visible;
  if (visible) {
    // A shown window comes to the top and, unless it is a popup, becomes the
    // active one, as on a desktop.
    Raise(window);
    // FocusWindow queues the FocusOut of the previous window and the FocusIn of this one; a popup
    // leaves the focus where it was.
    if (!r->Info.Params.Popup) FocusWindow(window);
  } else if (focused_ == window) {
    // The focus passes to the topmost remaining visible window.
    TWindowId next = 0;
    // Walks from the top of the z-order down. Popups are passed over, as they do not take the
    // focus when shown either.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
      const Record* o = Find(*it);
      if (*it != window && o && o->Info.Visible && !o->Info.Params.Popup) {
        next = *it;
        break;
      }
    }
    if (next) {
      // focused_ still names the hidden window here, so FocusWindow also queues its FocusOut.
      FocusWindow(next);
    } else {
      TWindowEvent e;
      e.kind = K::FocusOut;
      PostEvent(window, e);
      focused_ = 0;
    }
  }
}

void THeadlessWindowSystem::SetWindowCaption(TWindowId window, const std::string& caption) {
  if (Record* r = Find(window)) r->Info.Params.Caption = caption;
}

// A change made by the program: no Resized or Moved event is queued, unlike in UserResize and
// UserMove.
void THeadlessWindowSystem::SetWindowBounds(TWindowId window, const TRect& bounds) {
  Record* r = Find(window);
  if (!r) return;
  r->Info.Params.Bounds = bounds;
  ResizeFrame(*r, bounds.Width(), bounds.Height());
}

// Takes over the frame style only; the stored caption and bounds stay, whatever the frame argument
// holds for them.
void THeadlessWindowSystem::SetWindowFrame(TWindowId window, const TWindowParams& frame) {
  Record* r = Find(window);
  if (!r) return;
  TWindowParams& p = r->Info.Params;
  p.Resizable = frame.Resizable;
  p.Bordered = frame.Bordered;
  p.SystemMenu = frame.SystemMenu;
  p.MinimizeBox = frame.MinimizeBox;
  p.MaximizeBox = frame.MaximizeBox;
  p.Kind = frame.Kind;
}

// Sides are limited to 0..kMaxBitmapSide, so the frame can be smaller than the window's bounds.
// Frame always holds Width * Height pixels without padding, which the pixel readers rely on.
void THeadlessWindowSystem::ResizeFrame(Record& r, int width, int height) {
  width = std::clamp(width, 0, kMaxBitmapSide);
  height = std::clamp(height, 0, kMaxBitmapSide);
  if (width == r.Info.Width && height == r.Info.Height) return;
  // Keep what was on screen at the top left, black elsewhere.
  std::vector<TPixel> frame(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // Only the overlap survives: going from 4 x 3 to 6 x 2 copies 2 rows of 4 pixels. Rows are
  // copied singly because the row length differs between the two frames.
  const int w = std::min(width, r.Info.Width);
  const int h = std::min(height, r.Info.Height);
  // A frame of no width holds no pixels at all: nothing to keep, and no
  // element to take the address of.
  for (int y = 0; w > 0 && y < h; ++y) {
    std::memcpy(frame.data() + static_cast<std::size_t>(y) * width,
                r.Frame.data() + static_cast<std::size_t>(y) * r.Info.Width,
                static_cast<std::size_t>(w) * sizeof(TPixel));
  }
  r.Frame = std::move(frame);
  // The size may change only after the copy, which needs the old width to find the old rows.
  r.Info.Width = width;
  r.Info.Height = height;
}

// Copies just the damaged areas, so a pixel that the caller changed but did not report keeps its
// old value on the simulated screen. The call and its unclipped damage are recorded even when the
// window is unknown.
void THeadlessWindowSystem::Present(TWindowId window, const TSurface& pixels, std::span<const TRect> damage) {
  Record* r = Find(window);
  ++presentCalls_;
  lastDamage_.assign(damage.begin(), damage.end());
  if (!r || !pixels.Pixels) return;
  if (pixels.Width != r->Info.Width || pixels.Height != r->Info.Height)
    ResizeFrame(*r, pixels.Width, pixels.Height);
  // Taken after the resize, so that clipping to it keeps the copy inside the frame. With a 100 x
  // 100 frame, damage from (-5, 0) to (5, 10) shrinks to 5 x 10 and adds 50 to presentedPixels_;
  // overlapping rectangles count twice.
  const TRect whole{0, 0, r->Info.Width, r->Info.Height};
  for (const TRect& d : damage) {
    TRect c;
    if (!IntersectRect(c, d, whole)) continue;
    for (int y = c.Top; y < c.Bottom; ++y) {
      std::memcpy(&r->Frame[static_cast<std::size_t>(y) * r->Info.Width + c.Left],
                  pixels.Pixels + static_cast<std::size_t>(y) * pixels.Stride + c.Left,
                  static_cast<std::size_t>(c.Width()) * sizeof(TPixel));
    }
    presentedPixels_ += static_cast<std::uint64_t>(c.Width()) * static_cast<std::uint64_t>(c.Height());
  }
}

// --- Clock ---

double THeadlessWindowSystem::Now() {
  return wallBase_ + MSecsToDateTime(monotonicMs_ - wallBaseMs_);
}

void THeadlessWindowSystem::AdvanceTime(std::int64_t ms) {
  // Zero and negative steps are ignored, so the monotonic clock cannot run backwards.
  if (ms > 0) monotonicMs_ += ms;
}

// Moves the anchor of the wall clock only. The monotonic clock does not jump, even when the date
// is set back.
void THeadlessWindowSystem::SetNow(double dateTime) {
  wallBase_ = dateTime;
  wallBaseMs_ = monotonicMs_;
}

void THeadlessWindowSystem::SetTimeOfDay(int hour, int min, int sec, int msec) {
  const double now = Now();
  const double day = now < 0 ? std::ceil(now) : std::floor(now);
  SetNow(day + EncodeTime(hour, min, sec, msec));
}

// Returns true only if a client or a task was called; a queue holding nothing but events for
// destroyed windows gives false. A negative timeout on an empty queue counts as an idle wait but
// leaves the clock alone.
bool THeadlessWindowSystem::WaitAndDispatch(int timeoutMs) {
  if (timeoutMs != 0) lastWaitTimeout_ = timeoutMs;
  if (queue_.empty()) {
    if (timeoutMs == 0) {
      ++polls_;
    } else {
      ++idleWaits_;
      if (timeoutMs > 0) {
        monotonicMs_ += timeoutMs;
        idleWaitMs_ += timeoutMs;
      }
    }
    return false;
  }
  // Deliver what is queued now, one item at a time so that an exception
  // thrown by a handler leaves the rest queued for the next call; events
  // queued by the handlers wait for the next call as well.
  std::size_t count = queue_.size();
  bool delivered = false;
  // The count is fixed beforehand, so handlers that keep posting cannot hold the loop here. The
  // check for empty is needed too, as a handler may call this method itself and drain the queue.
  while (count-- > 0 && !queue_.empty()) {
    Queued q = std::move(queue_.front());
    // Removed before it runs: if the handler throws or dispatches again, this item is not
    // delivered a second time.
    queue_.pop_front();
    if (q.Task) {
      delivered = true;
      q.Task();
      continue;
    }
    // Looked up anew for each event, since an earlier handler in this round may have destroyed the
    // window.
    Record* r = Find(q.Window);
    if (!r || !r->Client) continue;
    delivered = true;
    r->Client->HandleWindowEvent(q.Event);
  }
  return delivered;
}

// --- Pointer ---

TPoint THeadlessWindowSystem::ClampPointer(TPoint p) const {
  TRect area{0, 0, screenSize_.X, screenSize_.Y};
  // A clip rectangle that misses the screen becomes a single pixel at its own top left corner, and
  // the pointer is held there.
  if (clip_) {
    TRect c;
    area =
        IntersectRect(c, area, *clip_) ? c : TRect{clip_->Left, clip_->Top, clip_->Left + 1, clip_->Top + 1};
  }
  // Right and bottom are exclusive: on a screen 1920 wide, X ends at 1919. The inner max keeps the
  // upper limit from falling below the lower one, which std::clamp does not allow.
  p.X = std::clamp(p.X, area.Left, std::max(area.Left, area.Right - 1));
  p.Y = std::clamp(p.Y, area.Top, std::max(area.Top, area.Bottom - 1));
  return p;
}

void THeadlessWindowSystem::SetCursorPos(TPoint p) {
  // Like the desktop, moving the pointer from code produces a mouse move.
  MouseMove(p);
}

void THeadlessWindowSystem::ClipCursor(const TRect* screenRect) {
  if (!screenRect) {
    clip_.reset();
    return;
  }
  clip_ = *screenRect;
  // The pointer is pulled inside at once, but no MouseMove is queued and hover_ is brought up to
  // date only by the next mouse call.
  cursor_ = ClampPointer(cursor_);
}

// The last shape and the counter change even for an unknown window or an unchanged shape.
void THeadlessWindowSystem::SetCursorShape(TWindowId window, const TCursorShape& shape) {
  if (Record* r = Find(window)) r->Info.Cursor = shape;
  lastCursor_ = shape;
  ++cursorChanges_;
}

void THeadlessWindowSystem::SetScreenSize(int width, int height) {
  screenSize_ = {std::max(1, width), std::max(1, height)};
  cursor_ = ClampPointer(cursor_);
}

TWindowId THeadlessWindowSystem::WindowAt(TPoint screen) const {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    const Record* r = Find(*it);
    if (r && r->Info.Visible && PtInRect(r->Info.Params.Bounds, screen)) return *it;
  }
  return 0;
}

TShiftState THeadlessWindowSystem::CurrentShift(TShiftState extra) const {
  return extra + buttons_ + modifiers_;
}

void THeadlessWindowSystem::UpdateHover(TWindowId under) {
  if (under == hover_) return;
  TWindowEvent e;
  // Leave is queued before enter. Either may be missing, as 0 stands for the bare screen.
  if (hover_ && Find(hover_)) {
    e.kind = K::MouseLeave;
    PostEvent(hover_, e);
  }
  hover_ = under;
  if (hover_) {
    e.kind = K::MouseEnter;
    PostEvent(hover_, e);
  }
}

// All mouse input comes through here. Press left over window A, drag to B and release: A gets the
// MouseMove and MouseUp, then its MouseLeave, and only then B gets MouseEnter.
void THeadlessWindowSystem::QueueMouse(TWindowEvent::Kind kind, TPoint screen, TMouseButton button,
                                       TShiftState shift, int clickCount, int wheelDelta) {
  cursor_ = ClampPointer(screen);
  const TWindowId under = WindowAt(cursor_);
  if (grabbed_ && !Find(grabbed_)) grabbed_ = 0;
  // While a button is held the pressed window keeps the mouse, as desktops
  // do: no enter or leave until the release.
  if (!grabbed_) UpdateHover(under);
  const TWindowId target = grabbed_ ? grabbed_ : under;
  if (kind == K::MouseDown) {
    // The first press decides; a second button pressed during the drag does not move the grab to
    // another window. A press on the bare screen grabs nothing.
    if (!grabbed_) grabbed_ = target;
    buttons_.Include(ButtonFlag(button));
  }
  if (kind == K::MouseUp) buttons_.Exclude(ButtonFlag(button));  // the release reports the state after it
  TWindowEvent e;
  e.kind = kind;
  if (const Record* r = Find(target)) {
    // Can lie outside the client area during a grab: for a window at X 100, a pointer at 80 gives
    // -20.
    e.Pos = {cursor_.X - r->Info.Params.Bounds.Left, cursor_.Y - r->Info.Params.Bounds.Top};
  }
  e.Button = button;
  e.ClickCount = clickCount;
  e.Shift = CurrentShift(shift);
  if (kind == K::MouseDown && clickCount == 2) e.Shift.Include(ssDouble);
  e.WheelDelta = wheelDelta;
  if (target) PostEvent(target, e);
  // The grab ends with the last button, not the first one released. The hover change held back
  // until now follows the MouseUp in the queue.
  if (kind == K::MouseUp && !buttons_.Contains(ssLeft) && !buttons_.Contains(ssRight) &&
      !buttons_.Contains(ssMiddle)) {
    grabbed_ = 0;
    UpdateHover(under);
  }
}

// --- Input injection ---

void THeadlessWindowSystem::MouseMove(TPoint screen, TShiftState shift) {
  QueueMouse(K::MouseMove, screen, mbLeft, shift, 1, 0);
}

void THeadlessWindowSystem::MouseDown(TPoint screen, TMouseButton button, TShiftState shift, int clickCount) {
  QueueMouse(K::MouseDown, screen, button, shift, clickCount, 0);
}

void THeadlessWindowSystem::MouseUp(TPoint screen, TMouseButton button, TShiftState shift) {
  QueueMouse(K::MouseUp, screen, button, shift, 1, 0);
}

void THeadlessWindowSystem::Click(TPoint screen, TMouseButton button, TShiftState shift) {
  // No move is queued if the pointer is already there. The point is clamped first, because cursor_
  // holds clamped positions.
  if (ClampPointer(screen) != cursor_) MouseMove(screen, shift);
  MouseDown(screen, button, shift);
  MouseUp(screen, button, shift);
}

void THeadlessWindowSystem::DoubleClick(TPoint screen, TMouseButton button, TShiftState shift) {
  Click(screen, button, shift);
  MouseDown(screen, button, shift, 2);
  MouseUp(screen, button, shift);
}

void THeadlessWindowSystem::MouseWheel(TPoint screen, int wheelDelta, TShiftState shift) {
  QueueMouse(K::MouseWheel, screen, mbLeft, shift, 1, wheelDelta);
}

void THeadlessWindowSystem::KeyDown(std::uint16_t key, TShiftState shift, bool repeat) {
  // Updated before the event is built, so pressing Shift reports ssShift already, while its
  // release in KeyUp no longer does. The modifier state is kept even when no window has the focus.
  if (IsModifier(key)) modifiers_.Include(ModifierFlag(key));
  TWindowEvent e;
  e.kind = K::KeyDown;
  e.Key = key;
  e.Repeat = repeat;
  e.Shift = shift + modifiers_;
  if (focused_) PostEvent(focused_, e);
}

void THeadlessWindowSystem::KeyUp(std::uint16_t key, TShiftState shift) {
  if (IsModifier(key)) modifiers_.Exclude(ModifierFlag(key));
  TWindowEvent e;
  e.kind = K::KeyUp;
  e.Key = key;
  e.Shift = shift + modifiers_;
  if (focused_) PostEvent(focused_, e);
}

void THeadlessWindowSystem::PressKey(std::uint16_t key, TShiftState shift) {
  KeyDown(key, shift);
  KeyUp(key, shift);
}

void THeadlessWindowSystem::Char(const std::string& utf8) {
  TWindowEvent e;
  e.kind = K::Char;
  e.Text = utf8;
  e.Shift = modifiers_;
  if (focused_) PostEvent(focused_, e);
}

void THeadlessWindowSystem::TypeText(const std::string& utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length: 0xC3 shifted right by 5 is 6, so 2 bytes; 0xE2 shifted right
    // by 4 is 14, so 3. A stray byte counts as 1, which keeps the loop advancing.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off at the end of the text is sent as far as it goes.
    len = std::min(len, utf8.size() - i);
    Char(utf8.substr(i, len));
    i += len;
  }
}

void THeadlessWindowSystem::FocusWindow(TWindowId window) {
  // An unknown id is ignored, whereas 0 takes the focus away from all windows. The window that
  // already has the focus is not raised again.
  if (window == focused_ || (window && !Find(window))) return;
  TWindowEvent e;
  if (focused_ && Find(focused_)) {
    e.kind = K::FocusOut;
    PostEvent(focused_, e);
  }
  // Takes effect at once: a key injected right after this call is queued for the new window,
  // behind its FocusIn.
  focused_ = window;
  if (window) {
    Raise(window);
    e.kind = K::FocusIn;
    PostEvent(window, e);
  }
}

// Only asks: the window stays until its client has it destroyed.
void THeadlessWindowSystem::RequestClose(TWindowId window) {
  TWindowEvent e;
  e.kind = K::Close;
  PostEvent(window, e);
}

void THeadlessWindowSystem::UserResize(TWindowId window, int clientWidth, int clientHeight) {
  Record* r = Find(window);
  if (!r || !r->Info.Params.Resizable) return;
  TRect& b = r->Info.Params.Bounds;
  // The origin stays, and negative sizes become 0. The event reports these bounds, not the frame
  // size that ResizeFrame may have limited.
  b = Bounds(b.Left, b.Top, std::max(0, clientWidth), std::max(0, clientHeight));
  ResizeFrame(*r, b.Width(), b.Height());
  TWindowEvent e;
  e.kind = K::Resized;
  e.Size = {b.Width(), b.Height()};
  PostEvent(window, e);
}

void THeadlessWindowSystem::UserMove(TWindowId window, TPoint screenOrigin) {
  Record* r = Find(window);
  if (!r) return;
  TRect& b = r->Info.Params.Bounds;
  b = Bounds(screenOrigin.X, screenOrigin.Y, b.Width(), b.Height());
  TWindowEvent e;
  e.kind = K::Moved;
  e.Pos = screenOrigin;
  PostEvent(window, e);
}

void THeadlessWindowSystem::Expose(TWindowId window) {
  TWindowEvent e;
  e.kind = K::Expose;
  PostEvent(window, e);
}

void THeadlessWindowSystem::PostEvent(TWindowId window, const TWindowEvent& event) {
  queue_.push_back(Queued{window, event, nullptr});
}

void THeadlessWindowSystem::PostTask(std::function<void()> task) {
  // An empty function is dropped, as WaitAndDispatch tells tasks from events by whether Task is
  // set.
  if (task) queue_.push_back(Queued{0, TWindowEvent{}, std::move(task)});
}

// --- Popup menus ---

void THeadlessWindowSystem::ShowPopupMenu(const TPopupMenuRequest& request) {
  // A new menu takes the place of the open one, which closes.
  DismissPopup();
  popup_ = request;
  ++popupCount_;
}

void THeadlessWindowSystem::DismissPopup() {
  if (!popup_) return;
  // Moved out first, since the reset destroys the request that holds it. Going through the queue,
  // it does not run inside the caller of this method.
  auto closed = std::move(popup_->Closed);
  popup_.reset();
  if (closed) PostTask(std::move(closed));
}

bool THeadlessWindowSystem::ChoosePopupItem(const std::vector<int>& path) {
  if (!popup_ || path.empty()) return false;
  const TPopupMenuItem* item = ItemAt(popup_->Items, path);
  if (!item || !item->Items.empty()) return false;  // a submenu only opens, it is not chosen
  // From the reset on, item dangles and must not be used; the callbacks are therefore taken out
  // before it.
  auto choose = std::move(popup_->Choose);
  auto closed = std::move(popup_->Closed);
  popup_.reset();
  // One task runs both, so the choice comes before the close with nothing in between. The menu is
  // already gone by then, which lets choose open another. path is captured by value because the
  // caller's vector may not live that long.
  PostTask([choose, closed, path]() {
    if (choose) choose(path);
    if (closed) closed();
  });
  return true;
}

bool THeadlessWindowSystem::ChoosePopupItem(const std::string& caption) {
  if (!popup_) return false;
  std::vector<int> path;
  if (!FindCaption(popup_->Items, caption, path)) return false;
  // Can still be false: the path form rejects a match that is hidden or disabled, or that sits
  // under such an item.
  return ChoosePopupItem(path);
}

// --- Test access ---

const THeadlessWindowSystem::WindowInfo* THeadlessWindowSystem::Window(TWindowId window) const {
  const Record* r = Find(window);
  return r ? &r->Info : nullptr;
}

std::vector<TWindowId> THeadlessWindowSystem::Windows() const {
  return zOrder_;
}

TPixel THeadlessWindowSystem::WindowPixel(TWindowId window, int x, int y) const {
  const Record* r = Find(window);
  if (!r || x < 0 || y < 0 || x >= r->Info.Width || y >= r->Info.Height) return 0;
  return r->Frame[static_cast<std::size_t>(y) * r->Info.Width + x];
}

void THeadlessWindowSystem::WindowToBitmap(TWindowId window, TBitmap& bitmap) const {
  const Record* r = Find(window);
  if (!r) throw EInvalidOperation("No headless window " + std::to_string(window));
  bitmap.SetSize(r->Info.Width, r->Info.Height);
  // With a width of 0 the frame is empty and there is no row to copy.
  for (int y = 0; r->Info.Width > 0 && y < r->Info.Height; ++y) {
    std::memcpy(bitmap.ScanLine(y), r->Frame.data() + static_cast<std::size_t>(y) * r->Info.Width,
                static_cast<std::size_t>(r->Info.Width) * sizeof(TPixel));
  }
}

void THeadlessWindowSystem::SaveWindowPng(TWindowId window, const std::string& path) const {
  TBitmap bmp;
  WindowToBitmap(window, bmp);
  bmp.SaveToFile(path);
}

void THeadlessWindowSystem::ScreenToBitmap(TBitmap& bitmap) const {
  bitmap.SetSize(screenSize_.X, screenSize_.Y);
  for (int y = 0; y < screenSize_.Y; ++y) std::fill_n(bitmap.ScanLine(y), screenSize_.X, TPixel(0));
  const TRect screen{0, 0, screenSize_.X, screenSize_.Y};
  // Bottom first, so that higher windows overwrite lower ones; pixels are copied without blending.
  for (TWindowId id : zOrder_) {
    const Record* r = Find(id);
    if (!r || !r->Info.Visible) continue;
    const TRect& b = r->Info.Params.Bounds;
    TRect c;
    // Uses the frame size rather than the size in the bounds, as the two can differ and only the
    // frame's pixels exist. For a window at X -10, the copy starts at screen column 0 and frame
    // column 10.
    if (!IntersectRect(c, Bounds(b.Left, b.Top, r->Info.Width, r->Info.Height), screen)) continue;
    for (int y = c.Top; y < c.Bottom; ++y) {
      std::memcpy(bitmap.ScanLine(y) + c.Left,
                  &r->Frame[static_cast<std::size_t>(y - b.Top) * r->Info.Width + (c.Left - b.Left)],
                  static_cast<std::size_t>(c.Width()) * sizeof(TPixel));
    }
  }
}

// The clock, the popup count, the last cursor shape and the last wait timeout are kept.
void THeadlessWindowSystem::ResetCounters() {
  presentCalls_ = 0;
  presentedPixels_ = 0;
  lastDamage_.clear();
  idleWaits_ = 0;
  idleWaitMs_ = 0;
  polls_ = 0;
  wakeCalls_ = 0;
  cursorChanges_ = 0;
}

// --- Access ---

THeadlessWindowSystem& Headless() {
  // The pointer form of dynamic_cast gives null for another backend, which allows an error of our
  // own instead of std::bad_cast.
  auto* h = dynamic_cast<THeadlessWindowSystem*>(&WindowSystem());
  if (!h) throw EInvalidOperation("The window system in use is not the headless one");
  return *h;
}

THeadlessWindowSystem& UseHeadless() {
  auto fresh = std::make_unique<THeadlessWindowSystem>();
  // Taken before the move empties fresh. The object itself stays where it is, so the reference
  // holds for as long as this window system exists.
  THeadlessWindowSystem& ref = *fresh;
  SetWindowSystem(std::move(fresh));
  return ref;
}

}  // namespace zuvovez
