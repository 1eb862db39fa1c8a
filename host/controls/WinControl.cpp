/*
 * Implements a control that can hold children and have a window: it keeps the child lists, lays
 * the children out, handles focus and keys, and paints itself and its subtree. Windowless and
 * windowed children live in separate lists, the windowed ones on top, and a third list holds the
 * tab order. With a window, a size change travels from BoundsChanged through WM_WINDOWPOSCHANGED
 * and WM_SIZE to Realign; without one it goes to Realign directly. Handlers may destroy controls,
 * so methods that call out hold a TComponentRef and stop once it is empty.
 */
#include "zuvovez/host/controls/WinControl.h"

#include <algorithm>
#include <iterator>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// Touching edges count as inside, so a child exactly as large as the damaged area contains it.
bool Contains(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Splits `area` minus the holes into rectangles: a sweep over horizontal
// bands, each band's gaps between the holes that span it, with equal gaps of
// consecutive bands joined. Linear in the bands times the holes active in
// each, so a busy parent erases its background cheaply.
void SubtractHoles(const TRect& area, std::vector<TRect>& holes, std::vector<TRect>& out) {
  out.clear();
  if (IsRectEmpty(area)) return;
  if (holes.empty()) {
    out.push_back(area);
    return;
  }
  // The edges cut the area into bands within which the set of holes is constant. Area
  // (0,0,100,100) with hole (20,30,60,50) has edges 0, 30, 50, 100 and gives four pieces: 0..100
  // wide above, 0..20 and 60..100 beside the hole, and 0..100 below.
  std::vector<int> edges;
  edges.reserve(holes.size() * 2 + 2);
  edges.push_back(area.Top);
  edges.push_back(area.Bottom);
  for (const TRect& h : holes) {
    edges.push_back(h.Top);
    edges.push_back(h.Bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Sorted by top so that `next` moves through the holes just once. The vector must not change
  // after this, because `active` points into it.
  std::sort(holes.begin(), holes.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
  std::vector<const TRect*> active;
  std::vector<std::pair<int, int>> spans;
  std::vector<std::size_t> prevBand, band;  // indexes into `out` of the last band's gaps
  std::size_t next = 0;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int y0 = edges[e], y1 = edges[e + 1];
    // Holes may reach beyond the area, and the bands they add outside it are skipped.
    if (y1 <= area.Top || y0 >= area.Bottom) continue;
    while (next < holes.size() && holes[next].Top <= y0) active.push_back(&holes[next++]);
    active.erase(
        std::remove_if(active.begin(), active.end(), [&](const TRect* h) { return h->Bottom <= y0; }),
        active.end());
    spans.clear();
    for (const TRect* h : active) spans.emplace_back(h->Left, h->Right);
    std::sort(spans.begin(), spans.end());
    band.clear();
    // Adds the gap l..r of this band, either by extending a rectangle above or as a new one.
    // Rectangles are remembered by index because growing `out` may move them.
    auto emit = [&](int l, int r) {
      if (r <= l) return;
      // A gap equal to one of the band above extends that rectangle.
      for (std::size_t i : prevBand) {
        TRect& p = out[i];
        if (p.Left == l && p.Right == r && p.Bottom == y0) {
          p.Bottom = y1;
          band.push_back(i);
          return;
        }
      }
      band.push_back(out.size());
      out.push_back(TRect(l, y0, r, y1));
    };
    int x = area.Left;
    for (const auto& s : spans) {
      if (s.first > x) emit(x, std::min(s.first, area.Right));
      // The maximum keeps x from going back when holes overlap: after 0..50, a hole at 10..20
      // leaves x at 50.
      x = std::max(x, s.second);
      if (x >= area.Right) break;
    }
    if (x < area.Right) emit(x, area.Right);
    prevBand.swap(band);
  }
}

}  // namespace

// --- Construction ----------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  // The parent's InsertControl and RemoveControl test this flag before they cast a child to
  // TWinControl.
  windowed_ = true;
}

TWinControl::~TWinControl() {
  Destroying();
  // Children go while this control is still attached to its own parent, so that RemoveControl can
  // look up the form and release their focus.
  DestroyChildren();
  // When this is the base part of the form itself, the TForm part is already destroyed at this
  // point and must not be called.
  if (TForm* f = ParentForm(); f && f != static_cast<TControl*>(this)) f->DefocusControl(this, true);
  if (Parent()) Parent()->RemoveControl(this);
  handleAllocated_ = false;
}

void TWinControl::DestroyChildren() {
  // Children this control owns go with it; others are only let go, so that
  // a child that lives elsewhere (another owner, the stack) is never freed
  // twice.
  while (ControlCount() > 0) {
    TControl* c = Controls(ControlCount() - 1);
    // Detaching first clears the child's parent, so its destructor does not call back into
    // RemoveControl.
    RemoveControl(c);
    if (c->Owner() == this) delete c;
  }
}

void TWinControl::BoundsChanged(TWindowPos& wp, int dw, int dh) {
  const bool sized = dw != 0 || dh != 0;
  // Anchored children shift by the size difference before aligned ones are laid out. During
  // loading the difference is not applied to them.
  if (sized && !IsLoading()) AnchorChildren(dw, dh);
  if (HandleAllocated()) {
    Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<std::intptr_t>(&wp));
  } else if (sized) {
    // Without a window there are no size messages; the layout still follows.
    TComponentRef<TControl> self(this);
    Realign();
    if (!self) return;
    if (!IsLoading()) Resize();
  }
}

// --- Children --------------------------------------------------------------------

TControl* TWinControl::Controls(int index) const {
  const int n = static_cast<int>(controls_.size());
  if (index < 0 || index >= ControlCount())
    throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
  // Windowless children come first: with two of them and three windowed ones, index 3 is
  // winControls_[1].
  return index < n ? controls_[index] : winControls_[index - n];
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  // The child index used for painting no longer matches the lists.
  childIndex_.Invalidate();
  if (c->windowed_) {
    auto* w = static_cast<TWinControl*>(c);
    winControls_.push_back(c);
    tabList_.push_back(w);
    // A tab order set before there was a parent is applied now, because SetTabOrder needs both
    // parent_ and the entry in tabList_. Setting it to -1 marks it as used.
    if (w->pendingTabOrder_ >= 0) {
      const int order = w->pendingTabOrder_;
      w->pendingTabOrder_ = -1;
      w->SetTabOrder(order);
    }
  } else {
    controls_.push_back(c);
  }
  // Each notification below can run code that deletes the child, so the reference is checked
  // before every further use.
  TComponentRef<TControl> child(c);
  c->Perform(CM_PARENTCOLORCHANGED);
  if (child) c->Perform(CM_PARENTFONTCHANGED);
  if (child) c->Perform(CM_PARENTSHOWHINTCHANGED);
  if (!child) return;
  // A child gets a window at once if the parent has one; a child that is still loading gets it
  // later, in Loaded.
  if (c->windowed_ && handleAllocated_ && !c->IsLoading()) static_cast<TWinControl*>(c)->CreateHandle();
  if (!child) return;
  c->InvalidateControl(!c->ControlStyle().Contains(csOpaque));
  if (c->Align() != alNone) Realign();
  if (child) ChildLayoutChanged(c);
}

void TWinControl::RemoveControl(TControl* c) {
  // A control that is not a child of this one is ignored, so a repeated removal does nothing.
  if (!c || c->parent_ != this) return;
  // Focus is released while parent_ is still set and the form can be found from here.
  if (TForm* f = ParentForm()) f->DefocusControl(c, true);
  // A parent that is going shows nothing more: its children's places need
  // no repaint, and a form freeing thousands of them would merge each into
  // its damage list.
  if (!IsDestroying()) c->InvalidateControl(true);
  // Searched from the back: a form being freed removes its children last
  // first, and a scan of the whole list each time would make that quadratic.
  auto drop = [c](auto& v) {
    auto it = std::find(v.rbegin(), v.rend(), c);
    // base() of a reverse iterator refers to the element after the one found; stepping on by one
    // first makes it refer to the match itself.
    if (it != v.rend()) v.erase(std::next(it).base());
  };
  drop(controls_);
  drop(winControls_);
  drop(tabList_);
  // A docked client that leaves by any way (freed, moved elsewhere) takes
  // its grabber along.
  if (IsDockClient(c)) ForgetDockClient(c);
  childIndex_.Invalidate();
  c->parent_ = nullptr;
  // A child that is being destroyed is not called any more; its own destructor clears
  // handleAllocated_.
  if (!c->IsDestroying()) {
    c->UnbindCanvases();
    if (c->windowed_) static_cast<TWinControl*>(c)->DestroyHandle();
  }
  if (c->Align() != alNone && !IsDestroying()) Realign();
  if (!IsDestroying()) ChildLayoutChanged(c);
}

// Empty hook that InsertControl and RemoveControl call last, after any new layout.
void TWinControl::ChildLayoutChanged(TControl*) {}

void TWinControl::DescendantFocused(TWinControl*) {}

// Searches both lists from the back, windowed children first, which is the reverse of the painting
// order, so the topmost control wins. Disabled controls are passed over unless allowDisabled is
// set.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  auto hit = [&](TControl* c) {
    if (!c->Visible() || (!c->Enabled() && !allowDisabled)) return false;
    if (c->ControlStyle().Contains(csNoDesignVisible) && c->IsDesigning()) return false;
    if (!PtInRect(c->BoundsRect(), p)) return false;
    // The point is handed over in the child's coordinates: (50,40) over a child at (30,10) becomes
    // (20,30).
    return c->Perform(CM_HITTEST, 0, PointToLParam({p.X - c->Left(), p.Y - c->Top()})) != 0;
  };
  if (allowWinControls) {
    for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
      if (hit(*it)) return *it;
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (hit(*it)) return *it;
  return nullptr;
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Children with another owner than root are not reported.
    if (c->Owner() == root) proc(c);
  }
}

void TWinControl::Broadcast(TMessage& message) {
  // A snapshot of references, because a handler may add, remove or destroy children during the
  // loop. The first nonzero Result ends it.
  std::vector<TComponentRef<TControl>> list;
  list.reserve(ControlCount());
  for (int i = 0; i < ControlCount(); ++i) list.emplace_back(Controls(i));
  for (auto& ref : list) {
    if (TControl* c = ref.Get()) {
      c->WndProc(message);
      if (message.Result != 0) return;
    }
  }
}

// Since Broadcast stops at a nonzero Result, a child that answers such a notification keeps it
// from the siblings after it.
void TWinControl::NotifyControls(std::uint32_t msg) {
  TMessage m{msg, 0, 0, 0};
  Broadcast(m);
}

// --- Alignment ----------------------------------------------------------------------

void TWinControl::DisableAlign() {
  ++alignLevel_;
}

void TWinControl::EnableAlign() {
  // Calls nest: just the outermost EnableAlign runs the layout, and only if one was asked for
  // meanwhile. A surplus call is ignored.
  if (alignLevel_ > 0 && --alignLevel_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() {
  if (alignLevel_ > 0 || IsLoading()) {
    alignPending_ = true;
    return;
  }
  RealignNow();
}

void TWinControl::RealignNow() {
  // A call made during a running layout ends here, which prevents recursion.
  if (aligning_ || IsDestroying()) return;
  alignPending_ = false;
  aligning_ = true;
  TComponentRef<TControl> self(this);
  TRect r = ClientRect();
  AdjustClientRect(r);
  AlignControls(nullptr, r);
  // If the control was destroyed during the layout, aligning_ no longer exists and must not be
  // written.
  if (!self) return;
  aligning_ = false;
  // Runs after aligning_ is cleared, so that a resize it causes can start a new layout.
  if (AutoSize()) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::Loaded() {
  TComponentRef<TControl> self(this);
  TControl::Loaded();
  if (!self) return;
  // Makes up for the window that InsertControl withholds from a loading child.
  if (Parent() && Parent()->HandleAllocated() && !handleAllocated_) CreateHandle();
  if (!self) return;
  // Loaded runs while the loading state is still set: lay out now.
  if (alignLevel_ == 0) RealignNow();
}

// Places the children of one alignment and cuts the space they take off rect. In a rect of 200 x
// 100, two alTop children of heights 20 and 30 land at tops 0 and 20, and rect.Top ends at 50.
void TWinControl::DoAlign(TAlign align, TRect& rect) {
  std::vector<TControl*> list;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() == align &&
        (c->Visible() || (c->IsDesigning() && !c->ControlStyle().Contains(csNoDesignVisible))))
      list.push_back(c);
  }
  if (list.empty()) return;
  // Aligned controls keep their order along the edge they stick to.
  std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
    switch (align) {
      case alTop:
        return a->Top() < b->Top();
      case alBottom:
        // Compares bottom edges in descending order, because the first control in the list gets
        // the outermost place.
        return a->Top() + a->Height() > b->Top() + b->Height();
      case alLeft:
        return a->Left() < b->Left();
      case alRight:
        return a->Left() + a->Width() > b->Left() + b->Width();
      default:
        // Treats alClient controls as equal, so the stable sort leaves them in child order.
        return false;
    }
  });
  for (TControl* c : list) {
    // Earlier children may have used more space than there was; the clamp keeps sizes from going
    // negative.
    const int w = std::max(rect.Width(), 0), h = std::max(rect.Height(), 0);
    switch (align) {
      case alTop:
        c->SetBounds(rect.Left, rect.Top, w, c->Height());
        // The height is read again after SetBounds, so the strip matches what the control really
        // took.
        rect.Top += c->Height();
        break;
      case alBottom:
        c->SetBounds(rect.Left, rect.Bottom - c->Height(), w, c->Height());
        rect.Bottom -= c->Height();
        break;
      case alLeft:
        c->SetBounds(rect.Left, rect.Top, c->Width(), h);
        rect.Left += c->Width();
        break;
      case alRight:
        c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), h);
        rect.Right -= c->Width();
        break;
      case alClient:
        // rect is not reduced here, so several alClient children get the same rectangle and
        // overlap.
        c->SetBounds(rect.Left, rect.Top, w, h);
        break;
      default:
        break;
    }
  }
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
  TComponentRef<TControl> self(this);
  // The order decides who gets the corners. In 200 x 100, an alTop of height 20 takes the full
  // width, an alLeft of width 50 then gets height 80, and alClient is left with 150 x 80 at
  // (50,20).
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    DoAlign(a, rect);
    if (!self) return;
  }
}

void TWinControl::AnchorChildren(int dw, int dh) {
  if (dw == 0 && dh == 0) return;
  std::vector<TComponentRef<TControl>> list;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Aligned children are placed by DoAlign, and those with default anchors stay where they are.
    if (c->Align() == alNone && !(c->Anchors() == DefaultAnchors())) list.emplace_back(c);
  }
  for (auto& ref : list) {
    TControl* c = ref.Get();
    if (!c) continue;
    const TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    // With dw = 10, anchors on both sides widen the control by 10, akRight alone moves it right by
    // 10, and neither moves it by 5. The vertical case below works the same way.
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft))
        w += dw;
      else
        l += dw;
    } else if (!a.Contains(akLeft)) {
      l += dw / 2;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop))
        h += dh;
      else
        t += dh;
    } else if (!a.Contains(akTop)) {
      t += dh / 2;
    }
    c->SetBounds(l, t, w, h);
  }
}

bool TWinControl::CanAutoSize(int& newWidth, int& newHeight) {
  TRect client = ClientRect();
  AdjustClientRect(client);
  // -1 stands for "no visible child found"; hidden children do not count.
  int right = -1, bottom = -1;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    right = std::max(right, c->Left() + c->Width());
    bottom = std::max(bottom, c->Top() + c->Height());
  }
  if (right < 0) return true;  // no children: the size stays
  // Adds back the space beyond the client area: with Width 100, client.Right 96 and the furthest
  // child edge at 60, the new width is 64.
  newWidth = right + (Width() - client.Right);
  newHeight = bottom + (Height() - client.Bottom);
  return true;
}

// --- Window ---------------------------------------------------------------------------

void TWinControl::HandleNeeded() {
  if (handleAllocated_) return;
  if (Parent() && !Parent()->HandleAllocated()) Parent()->HandleNeeded();
  // Creating the parent's window may already have created this one through CreateHandle, which
  // then returns at once.
  CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = Text();
  params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW;
  if (ControlStyle().Contains(csDoubleClicks)) params.WindowClassStyle |= CS_DBLCLKS;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.Parent = Parent();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // Set before WM_SIZE is sent, so handlers of that message already find the handle allocated.
  handleAllocated_ = true;
  // A new window hears its size at once, as a real one does.
  Perform(WM_SIZE, 0, MakeLParam(Width(), Height()));
}

void TWinControl::DestroyWnd() {
  handleAllocated_ = false;
}

void TWinControl::CreateHandle() {
  if (handleAllocated_) return;
  TComponentRef<TControl> self(this);
  CreateWnd();
  if (!self) return;
  // Windows are created from the parent down. The list is a snapshot, and a child that was
  // destroyed or moved elsewhere by a handler is skipped.
  std::vector<TComponentRef<TControl>> kids(winControls_.begin(), winControls_.end());
  for (auto& k : kids)
    if (TControl* c = k.Get(); c && c->Parent() == this) static_cast<TWinControl*>(c)->CreateHandle();
}

void TWinControl::DestroyHandle() {
  if (!handleAllocated_) return;
  // Children lose their windows before this control does, the reverse of CreateHandle.
  for (TControl* c : winControls_) static_cast<TWinControl*>(c)->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  // A control without a window is left alone, so a recreation never creates the first window
  // early.
  if (!handleAllocated_) return;
  DestroyHandle();
  CreateHandle();
  Invalidate();
}

// --- Focus and keyboard -------------------------------------------------------------

int TWinControl::TabOrder() const {
  // Without a parent there is no list to look in, so the order waiting for InsertControl is
  // returned.
  if (!Parent()) return pendingTabOrder_;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (!Parent()) {
    // Negative values become 0, since InsertControl takes a negative number to mean that nothing
    // is pending.
    pendingTabOrder_ = std::max(value, 0);
    return;
  }
  auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The position counts after the removal: moving A to 2 in A, B, C leaves B, C and then gives B,
  // C, A. Larger values also put it last.
  const int pos = std::clamp(value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + pos, this);
}

void TWinControl::SetTabStop(bool value) {
  tabStop_ = value;
}

bool TWinControl::CanFocus() const {
  const TForm* f = ParentForm();
  if (!f) return false;
  // The form's own visibility is not asked: a form that is not shown (in
  // tests, or while it is being set up) still keeps a focused control.
  for (const TControl* c = this; c; c = c->Parent()) {
    // A single disabled ancestor, the form included, blocks the focus for the controls on it.
    if (!c->Enabled()) return false;
    if (c->Parent() && !c->Visible()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  const TForm* f = ParentForm();
  return f && f->FocusedControl() == this;
}

void TWinControl::SetFocus() {
  TForm* f = ParentForm();
  // Also thrown when the control is on no form, so callers that are unsure ask CanFocus first.
  if (!f || !CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // Focusing the form itself means that none of its controls has the focus.
  f->SetFocusedControl(f == this ? nullptr : this);
}

// Appends depth first: a panel P with children a and b, followed by Q, gives P, a, b, Q.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* w : tabList_) {
    list.push_back(w);
    w->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  const int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  // An unknown or null current starts one step outside the range: with four entries, going forward
  // starts at 3 and steps to 0, going back starts at 0 and steps to 3.
  if (start == n) start = goForward ? n - 1 : 0;
  int i = start;
  // Tests the starting entry last, so current itself is returned when it is the one candidate
  // left.
  do {
    if (goForward) {
      if (++i == n) i = 0;
    } else {
      if (i == 0) i = n;
      --i;
    }
    TWinControl* c = list[i];
    if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
  } while (i != start);
  return nullptr;
}

bool TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // Without the tab-stop check the search is limited to direct children of this control.
  TWinControl* c = FindNextControl(current, goForward, checkTabStop, !checkTabStop);
  if (!c) return false;
  c->SetFocus();
  return true;
}

void TWinControl::SelectFirst() {
  if (TWinControl* c = FindNextControl(nullptr, true, true, false)) c->SetFocus();
}

void TWinControl::KeyDown(TKey& key, TShiftState shift) {
  // The key is passed by reference: a handler changes it to replace the key, or sets it to 0 to
  // swallow it.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(TKey& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// Offers the key to the form first when KeyPreview is on, then to this control. True means that
// the key was swallowed or that this control was destroyed on the way, so a caller must not touch
// the control after true without checking.
bool TWinControl::DoKeyDown(TMessage& m) {
  TComponentRef<TControl> self(this);
  TKey key = static_cast<TKey>(m.WParam);
  const TShiftState shift = KeyboardShiftState();
  TForm* f = ParentForm();
  if (f && f != static_cast<TControl*>(this) && f->KeyPreview()) {
    TComponentRef<TControl> form(f);
    f->KeyDown(key, shift);
    if (!self) return true;
    if (key == 0) return true;
  }
  if (!ControlStyle().Contains(csNoStdEvents)) KeyDown(key, shift);
  if (!self) return true;
  // Passes a key that a handler replaced back to the sender of the message.
  m.WParam = key;
  return key == 0;
}

// Takes the same path as DoKeyDown with a character instead of a key; a handler that sets it to 0
// swallows it.
bool TWinControl::DoKeyPress(TMessage& m) {
  TComponentRef<TControl> self(this);
  char32_t ch = static_cast<char32_t>(m.WParam);
  TForm* f = ParentForm();
  if (f && f != static_cast<TControl*>(this) && f->KeyPreview()) {
    f->KeyPress(ch);
    if (!self) return true;
    if (ch == 0) return true;
  }
  if (!ControlStyle().Contains(csNoStdEvents)) KeyPress(ch);
  if (!self) return true;
  m.WParam = static_cast<std::intptr_t>(ch);
  return ch == 0;
}

// Follows DoKeyDown step by step, with the KeyUp handlers.
bool TWinControl::DoKeyUp(TMessage& m) {
  TComponentRef<TControl> self(this);
  TKey key = static_cast<TKey>(m.WParam);
  const TShiftState shift = KeyboardShiftState();
  TForm* f = ParentForm();
  if (f && f != static_cast<TControl*>(this) && f->KeyPreview()) {
    f->KeyUp(key, shift);
    if (!self) return true;
    if (key == 0) return true;
  }
  if (!ControlStyle().Contains(csNoStdEvents)) KeyUp(key, shift);
  if (!self) return true;
  m.WParam = key;
  return key == 0;
}

// --- Painting ----------------------------------------------------------------------------

void TWinControl::FillBackground(TCanvas* canvas, TColor color) {
  const TRect clip = canvas->ClipRect();
  if (IsRectEmpty(clip)) return;
  // A child that paints all of its rectangle leaves a hole in the erased
  // area, but only when the hole is wide: each hole splits the rows it
  // crosses into one more piece, and starting a row costs as much as filling
  // about a hundred pixels of it. Under a narrow child the background is
  // filled with the rest and painted over.
  std::vector<TRect> holes;
  auto addHole = [&](TControl* c) {
    TRect r;
    // The width is measured after clipping, so a wide child of which just a narrow strip lies in
    // the clip makes no hole.
    if (IntersectRect(r, c->BoundsRect(), clip) && r.Width() >= kMinEraseHoleWidth) holes.push_back(r);
  };
  for (TControl* c : controls_) {
    if (!c->Visible() || !c->ControlStyle().Contains(csOpaque)) continue;
    if (c->ControlStyle().Contains(csNoDesignVisible) && c->IsDesigning()) continue;
    addHole(c);
  }
  for (TControl* c : winControls_) {
    // Windowed children count as covering their rectangle whether or not they have csOpaque.
    if (c->Visible()) addHole(c);
  }
  std::vector<TRect> pieces;
  SubtractHoles(clip, holes, pieces);
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsSolid);
  std::uint64_t area = 0;
  for (const TRect& p : pieces) {
    canvas->FillRect(p);
    area += static_cast<std::uint64_t>(p.Width()) * static_cast<std::uint64_t>(p.Height());
  }
  if (TForm* f = ParentForm()) f->stats_.ErasedPixels += area;
}

void TWinControl::PaintControl(const TRect& deviceClip, bool erase) {
  const TPoint o = FormOrigin();
  TRect local = deviceClip;
  // Converts form coordinates to this control's: with origin (100,50), the clip (120,60,200,90)
  // becomes (20,10,100,40). SaturatedNegate avoids the overflow of negating the smallest int.
  OffsetRect(local, SaturatedNegate(o.X), SaturatedNegate(o.Y));
  // Only the children that meet the damage matter; with many children the
  // index finds them without looking at the others.
  std::vector<TControl*> near;
  const bool indexed = childIndex_.Query(controls_, winControls_, local, near);
  // When the index gives no answer, all children are taken, windowless ones first, which keeps the
  // painting order.
  if (!indexed) {
    near.reserve(controls_.size() + winControls_.size());
    near.insert(near.end(), controls_.begin(), controls_.end());
    near.insert(near.end(), winControls_.begin(), winControls_.end());
  }
  // When one child covers the whole area, nothing of this control shows.
  bool covered = false;
  for (TControl* c : near) {
    // One child has to cover the whole area by itself; two that cover it together do not count.
    if (!c->Visible() || !Contains(c->BoundsRect(), local)) continue;
    if (c->windowed_ || (c->ControlStyle().Contains(csOpaque) &&
                         !(c->ControlStyle().Contains(csNoDesignVisible) && c->IsDesigning())))
      covered = true;
  }
  TComponentRef<TControl> self(this);
  if (!covered && !ControlState().Contains(csCustomPaint)) {
    TForm* f = ParentForm();
    if (erase && !ControlStyle().Contains(csOpaque) && f) {
      TCanvas* ec = f->EraseCanvas();
      // The erase canvas belongs to the form and is shared, so the origin and clip set here are
      // undone afterwards.
      const TCanvas::TState saved = ec->SaveState();
      ec->SetOrigin(o);
      ec->SetDeviceClip(deviceClip);
      TComponentRef<TForm> form(f);
      Perform(WM_ERASEBKGND, reinterpret_cast<std::intptr_t>(ec));
      // If a handler destroyed the form, its canvas went with it and must not be restored.
      if (form) ec->RestoreState(saved);
      if (!self) return;
    }
    PaintWindow(deviceClip);
    if (!self) return;
  }
  // Windowless children in z-order, then the windowed ones over them.
  std::vector<TComponentRef<TControl>> kids;
  kids.reserve(near.size());
  for (TControl* c : near) {
    TRect r = c->BoundsRect();
    OffsetRect(r, o.X, o.Y);
    if (c->Visible() && IntersectRect(r, r, deviceClip)) kids.emplace_back(c);
  }
  for (auto& k : kids) {
    TControl* c = k.Get();
    if (!c || c->Parent() != this || !c->Visible()) continue;
    if (c->ControlStyle().Contains(csNoDesignVisible) && c->IsDesigning()) continue;
    // Bounds are read again because painting an earlier child may have moved this one. The clip
    // passed down shrinks to the child's part of the damage.
    TRect r = c->BoundsRect();
    OffsetRect(r, o.X, o.Y);
    if (IntersectRect(r, r, deviceClip)) c->PaintControl(r, erase);
    if (!self) return;
  }
}

// Draws nothing here; PaintControl calls it after the background is erased and before the children
// are painted.
void TWinControl::PaintWindow(const TRect&) {}

// Covers the whole subtree, since windowed children recurse; RemoveControl relies on this when a
// living child leaves.
void TWinControl::UnbindCanvases() {
  TControl::UnbindCanvases();
  for (TControl* c : controls_) c->UnbindCanvases();
  for (TControl* c : winControls_) c->UnbindCanvases();
}

void TWinControl::Invalidate() {
  InvalidateControl(!ControlStyle().Contains(csOpaque));
}

// --- Messages ------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      WMSize(m);
      break;
    case WM_MOVE:
      WMMove(m);
      break;
    case WM_SETFOCUS:
      WMSetFocus(m);
      break;
    case WM_KILLFOCUS:
      WMKillFocus(m);
      break;
    case WM_GETDLGCODE:
      WMGetDlgCode(m);
      break;
    case WM_ERASEBKGND:
      WMEraseBkgnd(m);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // At design time key messages end here: they reach neither the handlers nor TControl.
      if (!IsDesigning()) WMKeyDown(m);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!IsDesigning()) WMKeyUp(m);
      break;
    case WM_CHAR:
      if (!IsDesigning()) WMChar(m);
      break;
    case CM_ENTER:
      CMEnter(m);
      break;
    case CM_EXIT:
      CMExit(m);
      break;
    default:
      TControl::WndProc(m);
      break;
  }
}

void TWinControl::WMSize(TMessage&) {
  TComponentRef<TControl> self(this);
  Realign();
  // Resize comes after the layout, so its handlers see the children in their new places.
  if (self && !IsLoading()) Resize();
}

void TWinControl::WMMove(TMessage&) {}
void TWinControl::WMSetFocus(TMessage&) {}
void TWinControl::WMKillFocus(TMessage&) {}
void TWinControl::WMGetDlgCode(TMessage& m) {
  // Claims no keys, which leaves arrows and Tab to the form for moving the focus.
  m.Result = 0;
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam)) FillBackground(canvas, Color());
  // Answers "erased" even when WParam carries no canvas and nothing was filled.
  m.Result = 1;
}

void TWinControl::WMKeyDown(TMessage& m) {
  DoKeyDown(m);
}
void TWinControl::WMKeyUp(TMessage& m) {
  DoKeyUp(m);
}
void TWinControl::WMChar(TMessage& m) {
  DoKeyPress(m);
}
void TWinControl::CMEnter(TMessage&) {
  DoEnter();
}
void TWinControl::CMExit(TMessage&) {
  DoExit();
}

// Splits one bounds change into WM_MOVE and then WM_SIZE, leaving out what the flags mark as
// unchanged: with SWP_NOMOVE alone, just WM_SIZE is sent. The move handler may destroy the
// control, hence the check between them.
void TWinControl::WMWindowPosChanged(TMessage& m) {
  const auto* wp = reinterpret_cast<const TWindowPos*>(m.LParam);
  if (!wp) return;
  TComponentRef<TControl> self(this);
  if (!(wp->Flags & SWP_NOMOVE)) Perform(WM_MOVE, 0, MakeLParam(wp->X, wp->Y));
  if (!self) return;
  if (!(wp->Flags & SWP_NOSIZE)) Perform(WM_SIZE, 0, MakeLParam(wp->Cx, wp->Cy));
}

void TWinControl::CMFontChanged(TMessage& m) {
  TControl::CMFontChanged(m);
  // Broadcast reaches direct children; deeper levels hear of the change when a child's own font
  // changes and it notifies in turn.
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& m) {
  TControl::CMColorChanged(m);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMEnabledChanged(TMessage& m) {
  TControl::CMEnabledChanged(m);
}
void TWinControl::CMVisibleChanged(TMessage& m) {
  TControl::CMVisibleChanged(m);
}
void TWinControl::CMShowHintChanged(TMessage&) {
  NotifyControls(CM_PARENTSHOWHINTCHANGED);
}
void TWinControl::CMDialogKey(TMessage& m) {
  // Offers the key to the children in index order until one sets a nonzero Result; a windowed
  // child asks its own children the same way.
  Broadcast(m);
}

void TWinControl::CMDialogChar(TMessage& m) {
  Broadcast(m);
}

}  // namespace zuvovez
