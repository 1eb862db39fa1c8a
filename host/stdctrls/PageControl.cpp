/*
 * Keeps an ordered list of sheets, sizes them all to the area below a row of painted tabs and
 * shows the active one. TTabSheet enters, leaves and reorders itself through the private page
 * calls, which keep the list, the active pointer and the sheet's back pointer in step. Mouse,
 * arrow keys, Ctrl+Tab and accelerators end in ChangeActivePage, which fires OnChange;
 * SetActivePage makes the same switch without the event. Layout, hit testing and painting share
 * TabHeight, and the last two share TabRect, so a change to the tab's measures belongs there.
 */
#include "zuvovez/host/stdctrls/PageControl.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"
#include "zuvovez/host/stdctrls/TabSheet.h"

namespace zuvovez {

namespace {

constexpr int kTabPadding = 6;  // left and right of a tab's caption
constexpr int kLift = 2;        // how far the active tab stands out
constexpr unsigned kTabFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Initializing this constant runs the lambda for its side effect, the registration; the value
// itself carries nothing.
const bool kRegistered = [] {
  RegisterControlProperties();
  using P = TPageControl;
  Publish<P>("TPageControl", "TCustomControl")
      .Component("ActivePage", &P::ActivePage, &P::SetActivePage)
      .Event("OnChange", &P::OnChange)
      .Republish({"Align",        "Anchors",        "BiDiMode",       "Constraints", "DragCursor",
                  "DragKind",     "DragMode",       "Enabled",        "Font",        "ParentBiDiMode",
                  "ParentFont",   "ParentShowHint", "PopupMenu",      "ShowHint",    "TabOrder",
                  {"TabStop", 1}, "Visible",        "OnContextPopup", "OnDragDrop",  "OnDragOver",
                  "OnEndDock",    "OnEndDrag",      "OnEnter",        "OnExit",      "OnMouseDown",
                  "OnMouseMove",  "OnMouseUp",      "OnResize",       "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  // Paint keeps the promise of this style by filling the whole client area first.
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(0, 0, 289, 193);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  // The sheets are not deleted here and may outlive the control, so their back pointers must not
  // be left pointing at it.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
  pages_.clear();
  activePage_ = nullptr;
}

// --- Pages -------------------------------------------------------------------------------

TTabSheet* TPageControl::Pages(int index) const {
  // An index outside the list gives nullptr, which TabRect turns into an empty rectangle.
  return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

// Appends the sheet, which must not be listed yet, as no duplicate is looked for. It becomes
// active when no page is, without OnChange.
void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->pageControl_ = this;
  // Asks for word of the sheet's end; Notification then takes it off the list.
  page->FreeNotification(this);
  if (!activePage_) activePage_ = page;
  LayOutPages();
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  // The index has to be taken before the erase, which invalidates the iterator.
  const int index = static_cast<int>(it - pages_.begin());
  pages_.erase(it);
  page->pageControl_ = nullptr;
  if (activePage_ == page) {
    activePage_ = nullptr;
    // After the erase the same index names the sheet that followed. With A, B, C and C active,
    // index 2 is cut to 1 and B takes over; with A active, B has moved to index 0 and is chosen.
    if (!pages_.empty()) activePage_ = pages_[std::min(index, PageCount() - 1)];
    LayOutPages();
  }
  Invalidate();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  // The index counts places after the removal, and PageCount() is already one less here: moving A
  // to 2 in A, B, C gives B, C, A. The active page is held by pointer, so it stays the same sheet.
  index = std::clamp(index, 0, PageCount());
  pages_.insert(pages_.begin() + index, page);
  Invalidate();
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // Components that are no sheets fail the cast, and sheets of another control are not found by
  // RemovePage, so neither changes anything.
  if (operation == opRemove)
    if (auto* page = dynamic_cast<TTabSheet*>(component)) RemovePage(page);
}

// Accepts nullptr, which leaves no page active and hides all the sheets.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->pageControl_ != this) return;
  if (page == activePage_) return;
  activePage_ = page;
  LayOutPages();
  Invalidate();
}

int TPageControl::ActivePageIndex() const {
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[i] == activePage_) return i;
  return -1;
}

// Takes -1 for no page, the value ActivePageIndex returns for it; other indexes outside the list
// are ignored.
void TPageControl::SetActivePageIndex(int index) {
  if (index < -1 || index >= PageCount()) return;
  SetActivePage(index < 0 ? nullptr : pages_[index]);
}

// Unlike SetActivePage it ignores nullptr. The event comes last, so that no member is touched
// after a handler that may have freed the control.
void TPageControl::ChangeActivePage(TTabSheet* page) {
  if (!page || page == activePage_) return;
  SetActivePage(page);
  if (OnChange) OnChange(this);
}

void TPageControl::SelectNextPage(bool goForward) {
  const int n = PageCount();
  if (n == 0) return;
  const int start = ActivePageIndex();
  for (int step = 1; step <= n; ++step) {
    // Adding n keeps the left side of % from going negative: with 3 sheets and sheet 0 active, one
    // step back is (0 - 1 + 3) % 3 = 2. With no active page the start is -1 or 0, so the first try
    // is the first sheet forward and the last one backward.
    const int i = ((start < 0 ? (goForward ? -1 : 0) : start) + (goForward ? step : -step) % n + n) % n;
    // The final step comes back to the start, so when no other tab is visible the loop ends
    // without a change.
    if (pages_[i]->TabVisible() && pages_[i] != activePage_) {
      ChangeActivePage(pages_[i]);
      return;
    }
  }
}

void TPageControl::LayOutPages() {
  const TRect r = DisplayRect();
  // The sheet leaving is hidden after the new one shows, so that the focus
  // inside it finds a place to go.
  for (TTabSheet* page : pages_) {
    // Hidden sheets are sized as well, so that a sheet is already in place when it is shown.
    page->SetBoundsRect(r);
    if (page == activePage_) page->SetVisible(true);
  }
  for (TTabSheet* page : pages_)
    if (page != activePage_) page->SetVisible(false);
}

// --- Geometry ----------------------------------------------------------------------------

int TPageControl::TabHeight() {
  // The canvas measures with the font it holds, so the control's font goes in first. A digit 13
  // pixels high gives a row of 19.
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  return canvas->TextHeight("0") + 6;
}

// Adds up the visible tabs to the left, then measures its own. With captions 30 and 40 wide, the
// first tab runs from 2 to 44 and the second from 44 to 96. The lift of the active tab is not
// included; PageAt and Paint add it.
TRect TPageControl::TabRect(int index) {
  TTabSheet* page = Pages(index);
  if (!page || !page->TabVisible()) return TRect(0, 0, 0, 0);
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const int h = TabHeight();
  int x = kLift;
  for (int i = 0; i < index; ++i)
    if (pages_[i]->TabVisible())
      x += CaptionExtent(canvas, pages_[i]->Caption(), kTabFlags).Width() + 2 * kTabPadding;
  const int w = CaptionExtent(canvas, page->Caption(), kTabFlags).Width() + 2 * kTabPadding;
  return TRect(x, kLift, x + w, kLift + h);
}

TTabSheet* TPageControl::PageAt(TPoint p) {
  // The lifted tab overlaps its neighbours by kLift, and there the lower index wins.
  for (int i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    // The active tab stands out by kLift on three sides.
    if (pages_[i] == activePage_) r = TRect(r.Left - kLift, r.Top - kLift, r.Right + kLift, r.Bottom);
    if (PtInRect(r, p)) return pages_[i];
  }
  return nullptr;
}

TRect TPageControl::DisplayRect() {
  const int top = kLift + TabHeight();
  // The inset of 2 keeps the sheets off the raised frame. A control too small gives an empty
  // rectangle, not an inverted one: at width 3 the right edge is max(2, 1) = 2.
  return TRect(2, top + 2, std::max(2, Width() - 2), std::max(top + 2, Height() - 2));
}

void TPageControl::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  const TRect r = DisplayRect();
  // Intersecting keeps whatever the inherited call has already cut away.
  IntersectRect(rect, rect, r);
}

// --- Paint -------------------------------------------------------------------------------

void TPageControl::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  const int top = kLift + TabHeight();
  TRect frame(0, top, Width(), Height());
  // The frame is drawn before the tabs, so that the active tab can cover part of its top edge.
  DrawRaisedEdge(canvas, frame);
  canvas->SetFont(Font());
  for (int i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    if (IsRectEmpty(r)) continue;
    const bool active = pages_[i] == activePage_;
    // The extra pixel at the bottom reaches into the frame: with a row height of 19 the frame
    // starts at 21 and the active tab ends at 22.
    if (active) r = TRect(r.Left - kLift, r.Top - kLift, r.Right + kLift, r.Bottom + 1);
    // A tab is open at the bottom: the active one merges with the frame.
    DrawTab(canvas, r, Color());
    const TRect text(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - (active ? 1 : 0));
    DrawCaption(canvas, pages_[i]->Caption(), text, kTabFlags, Enabled() && pages_[i]->Enabled(),
                Font()->Color());
    if (active && Focused())
      DrawFocusRect(canvas, TRect(text.Left + 2, text.Top + 1, text.Right - 2, text.Bottom - 1));
  }
}

// --- Input -------------------------------------------------------------------------------

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Taking the focus and OnChange can both run handlers that free this control, so the reference
  // is tested after each.
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (TTabSheet* page = PageAt({x, y})) {
      if (CanFocus() && !Focused()) SetFocus();
      if (!self) return;
      ChangeActivePage(page);
      if (!self) return;
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  // The key is passed by reference, so the tests below see any change the inherited call makes to
  // it.
  TCustomControl::KeyDown(key, shift);
  if (!self) return;
  if (key == VK_LEFT || key == VK_UP) SelectNextPage(false);
  if (key == VK_RIGHT || key == VK_DOWN) SelectNextPage(true);
}

void TPageControl::WMGetDlgCode(TMessage& message) {
  // Claims the arrow keys, which dialog navigation would otherwise use to move the focus before
  // KeyDown saw them.
  message.Result = DLGC_WANTARROWS;
}

void TPageControl::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  // The focus rectangle on the active tab depends on the focus, so gaining it needs a repaint.
  Invalidate();
}

void TPageControl::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  Invalidate();
}

void TPageControl::CMDialogKey(TMessage& message) {
  // Ctrl+Tab turns the pages while the focus lies anywhere inside.
  TForm* form = ParentForm();
  TWinControl* focused = form ? form->FocusedControl() : nullptr;
  if (message.WParam == VK_TAB && KeyboardShiftState().Contains(ssCtrl) && focused &&
      ContainsControl(focused)) {
    SelectNextPage(!KeyboardShiftState().Contains(ssShift));
    // Marks the key as handled, even when there was no other page to turn to.
    message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(message);
}

void TPageControl::CMDialogChar(TMessage& message) {
  if (Enabled() && Showing()) {
    for (TTabSheet* page : pages_) {
      if (page->TabVisible() && IsAccel(static_cast<TKey>(message.WParam), page->Caption())) {
        // SetFocus may free the control. The return below also matters: a handler may have changed
        // pages_, so the loop must not go on.
        TComponentRef<TControl> self(this);
        if (CanFocus()) SetFocus();
        if (self) ChangeActivePage(page);
        message.Result = 1;
        return;
      }
    }
  }
  TCustomControl::CMDialogChar(message);
}

void TPageControl::CMFontChanged(TMessage& message) {
  TCustomControl::CMFontChanged(message);
  // The font sets the height of the tab row and with it the top of the sheets.
  LayOutPages();
  Invalidate();
}

void TPageControl::Resize() {
  // The sheets are placed first, so that whatever the inherited call runs finds them at the new
  // size.
  LayOutPages();
  TCustomControl::Resize();
}

}  // namespace zuvovez
