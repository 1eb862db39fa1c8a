/*
 * Keeps the texts, the selection and the scroll position of the list, and turns mouse and keys
 * into changes of them. Key and pointer moves meet in UserMove, which clamps the index and works
 * out the new selection; Select (single mode) or UserSelect (MultiSelect) stores it and fires
 * Click, while the public setters change state without a Click. The row at the top is held twice,
 * in topIndex_ and as the scroll bar's position, and SetTopIndex keeps the two in step. itemIndex_
 * is -1 or a valid index, and with MultiSelect selected_ has one flag per item, so whatever
 * changes items_ must adjust both. Click and the inherited input methods can run handlers that
 * free the list, so members are not touched after them without a check.
 */
#include "zuvovez/host/stdctrls/ListBox.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

// The inset in pixels on each side. AdjustClientRect and ItemsArea must use the same value, or the
// aligned scroll bar and the rows would overlap or leave a gap.
constexpr int kEdge = 2;
constexpr int kBarWidth = 16;

// The lambda runs during static initialization. It calls RegisterControlProperties itself because
// C++ fixes no order between the initializers of different source files.
const bool kRegistered = [] {
  RegisterControlProperties();
  using L = TListBox;
  Publish<L>("TListBox", "TCustomControl")
      .Bool("ExtendedSelect", &L::ExtendedSelect, &L::SetExtendedSelect, true)
      // Before the items, so that ItemIndex is read in its mode.
      .Bool("MultiSelect", &L::MultiSelect, &L::SetMultiSelect, false)
      .Int("ItemHeight", &L::ItemHeight, &L::SetItemHeight, 16)
      .Strings("Items", &L::Items, &L::SetItems)
      // After Items, so that the index finds its item when read back.
      .Int("ItemIndex", &L::ItemIndex, &L::SetItemIndex, -1)
      .Republish({"Align",          "Anchors",          "BiDiMode",     {"Color", clWindow}, "Constraints",
                  "DragCursor",     "DragKind",         "DragMode",     "Enabled",           "Font",
                  "ParentBiDiMode", {"ParentColor", 0}, "ParentFont",   "ParentShowHint",    "PopupMenu",
                  "ShowHint",       "TabOrder",         {"TabStop", 1}, "Visible",           "OnClick",
                  "OnContextPopup", "OnDblClick",       "OnDragDrop",   "OnDragOver",        "OnEndDock",
                  "OnEndDrag",      "OnEnter",          "OnExit",       "OnKeyDown",         "OnKeyPress",
                  "OnKeyUp",        "OnMouseDown",      "OnMouseMove",  "OnMouseUp",         "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
  // This is a copy, so the changes take effect only with SetControlStyle below.
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  // OnClick reports a change of the selection, not every press.
  style.Exclude(csClickEvents);
  SetControlStyle(style);
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  scrollBar_ = new TScrollBar(this);
  scrollBar_->SetKind(sbVertical);
  scrollBar_->SetTabStop(false);
  scrollBar_->SetVisible(false);
  scrollBar_->SetAlign(alRight);
  scrollBar_->SetWidth(kBarWidth);
  scrollBar_->SetParent(this);
  // Scrolling by the bar comes in here. SetTopIndex may set the bar's position in turn, but it
  // stores topIndex_ first, so a nested call finds the value unchanged and returns.
  scrollBar_->OnChange = [this](TObject*) { SetTopIndex(scrollBar_->Position()); };
}

// Nothing is deleted here: the scroll bar was created with the list as its owner, and scrollBar_
// only points to it.
TListBox::~TListBox() = default;

// --- Setters -----------------------------------------------------------------------------

void TListBox::SetMultiSelect(bool value) {
  if (value == multiSelect_) return;
  multiSelect_ = value;
  // The flags must match the items before itemIndex_ is used as a subscript. With five items and
  // ItemIndex 2 they become 0, 0, 1, 0, 0.
  selected_.assign(items_.size(), 0);
  if (value && itemIndex_ >= 0) selected_[itemIndex_] = 1;
  if (!value) selected_.clear();
  Invalidate();
}

void TListBox::SetItems(const std::vector<std::string>& value) {
  items_ = value;
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  // Flags stay with positions, not with texts: cutting five items to three keeps the first three
  // flags, and added items start unselected.
  if (multiSelect_) selected_.resize(items_.size(), 0);
  anchor_ = std::min(anchor_, std::max(0, Count() - 1));
  UpdateScrollBar();
  // A shorter list can leave topIndex_ too high, and passing it through the setter clamps it
  // again. With five visible rows, a top of 7 among 12 items becomes 1 when only 6 items remain.
  SetTopIndex(topIndex_);
  Invalidate();
}

// The top row needs no new clamp, as one more item can only raise its upper limit.
void TListBox::AddItem(const std::string& item) {
  items_.push_back(item);
  if (multiSelect_) selected_.push_back(0);
  UpdateScrollBar();
  Invalidate();
}

void TListBox::SetItemIndex(int value) {
  if (value < -1 || value >= Count() || value == itemIndex_) return;
  itemIndex_ = value;
  ScrollIntoView(value);
  Invalidate();
}

bool TListBox::Selected(int index) const {
  if (index < 0 || index >= Count()) return false;
  return multiSelect_ ? selected_[index] != 0 : index == itemIndex_;
}

void TListBox::SetSelected(int index, bool value) {
  if (index < 0 || index >= Count() || Selected(index) == value) return;
  if (!multiSelect_) {
    // A deselection gets this far only for the item at ItemIndex, since others already read false
    // above; -1 therefore never drops a different item.
    SetItemIndex(value ? index : -1);
    return;
  }
  selected_[index] = value ? 1 : 0;
  Invalidate();
}

int TListBox::SelCount() const {
  if (!multiSelect_) return itemIndex_ >= 0 ? 1 : 0;
  // Counting the value 1 relies on flags being stored as exactly 0 or 1.
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

void TListBox::ClearSelection() {
  if (!multiSelect_) {
    SetItemIndex(-1);
    return;
  }
  selected_.assign(items_.size(), 0);
  Invalidate();
}

void TListBox::SelectAll() {
  if (!multiSelect_) return;
  selected_.assign(items_.size(), 1);
  Invalidate();
}

void TListBox::SetItemHeight(int value) {
  // The lower bound also keeps the divisions in VisibleCount and ItemAtPos from dividing by zero.
  value = std::clamp(value, 1, 255);
  if (value == itemHeight_) return;
  itemHeight_ = value;
  UpdateScrollBar();
  SetTopIndex(topIndex_);
  Invalidate();
}

void TListBox::SetTopIndex(int value) {
  // With 10 items and 5 visible rows the top runs from 0 to 5; when all items fit it can only be
  // 0.
  value = std::clamp(value, 0, std::max(0, Count() - VisibleCount()));
  if (value == topIndex_) return;
  topIndex_ = value;
  if (scrollBar_->Position() != value) scrollBar_->SetPosition(value);
  Invalidate();
}

void TListBox::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TCustomControl::GetChildren(
      [&](TComponent* c) {
        if (c != scrollBar_) proc(c);
      },
      root);
}

void TListBox::UpdateScrollBar() {
  // This depends on the height alone, so showing or hiding the vertical bar cannot change the
  // answer to whether it is needed.
  const int visible = VisibleCount();
  const bool needed = Count() > visible;
  scrollBar_->SetParams(std::min(topIndex_, std::max(0, Count() - 1)), 0, std::max(0, Count() - 1));
  scrollBar_->SetPageSize(visible);
  scrollBar_->SetLargeChange(std::max(1, visible - 1));
  if (scrollBar_->Visible() != needed) scrollBar_->SetVisible(needed);
}

void TListBox::ScrollIntoView(int index) {
  if (index < 0) return;
  if (index < topIndex_) SetTopIndex(index);
  // Scrolls just far enough to make index the last whole row: with 5 visible rows and top 0, index
  // 7 gives top 3, showing rows 3 to 7.
  if (index >= topIndex_ + VisibleCount()) SetTopIndex(index - VisibleCount() + 1);
}

void TListBox::Select(int index) {
  // The list must not be empty here, as std::clamp needs an upper bound no lower than the lower
  // one; UserMove returns early for an empty list.
  index = std::clamp(index, 0, Count() - 1);
  ScrollIntoView(index);
  if (index == itemIndex_) return;
  SetItemIndex(index);
  Click();
}

void TListBox::UserMove(int index, TShiftState shift, bool toggle) {
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  if (!multiSelect_) {
    Select(index);
    return;
  }
  const bool ctrl = shift.Contains(ssCtrl), extend = shift.Contains(ssShift);
  // Worked on as a copy, so that UserSelect can compare it with the old flags and tell a change
  // from a mere move of the focus.
  std::vector<char> next = selected_;
  if (!extendedSelect_) {
    // Each item is toggled on its own; the keys move the focus alone.
    if (toggle) next[index] = !next[index];
  } else if (extend) {
    // From the anchor to here; with Ctrl added to what was selected.
    if (!ctrl) next.assign(next.size(), 0);
    // The anchor stays put, so a further extension starts from the same item. With anchor 2, index
    // 5 selects 2 to 5 and index 0 then selects 0 to 2; the + 1 is there because std::fill stops
    // before its end.
    const int from = std::min(anchor_, index), to = std::max(anchor_, index);
    std::fill(next.begin() + from, next.begin() + to + 1, 1);
  } else if (ctrl) {
    // Ctrl with a click or Space toggles; with the keys it moves the focus.
    if (toggle) {
      next[index] = !next[index];
      anchor_ = index;
    }
  } else {
    next.assign(next.size(), 0);
    next[index] = 1;
    anchor_ = index;
  }
  UserSelect(std::move(next), index);
}

void TListBox::UserSelect(std::vector<char> selection, int focus) {
  // Done before the early return, so that a key or click on the current item still brings it back
  // into view.
  ScrollIntoView(focus);
  const bool changed = selection != selected_;
  if (!changed && focus == itemIndex_) return;
  selected_ = std::move(selection);
  itemIndex_ = focus;
  Invalidate();
  // Stays last, with the new state already stored, because a handler may read the list or free it.
  if (changed) Click();
}

// --- Geometry ----------------------------------------------------------------------------

void TListBox::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  // The max calls keep the rectangle from turning inside out: a width of 3 gives left 2 and right
  // 2, not 1.
  rect = TRect(rect.Left + kEdge, rect.Top + kEdge, std::max(rect.Left + kEdge, rect.Right - kEdge),
               std::max(rect.Top + kEdge, rect.Bottom - kEdge));
}

TRect TListBox::ItemsArea() const {
  // scrollBar_ is null until the constructor has created it. At the initial width of 121 the right
  // edge is 119, or 103 with the bar showing.
  const int right = Width() - kEdge - ((scrollBar_ && scrollBar_->Visible()) ? scrollBar_->Width() : 0);
  return TRect(kEdge, kEdge, std::max(kEdge, right), std::max(kEdge, Height() - kEdge));
}

int TListBox::VisibleCount() const {
  // At the initial height of 97 the area is 93 pixels high, which holds five whole 16-pixel rows.
  return std::max(1, ItemsArea().Height() / itemHeight_);
}

TRect TListBox::ItemRect(int index) const {
  const TRect area = ItemsArea();
  // The index is not checked; items scrolled out of view get rectangles outside the area.
  const int top = area.Top + (index - topIndex_) * itemHeight_;
  return TRect(area.Left, top, area.Right, top + itemHeight_);
}

int TListBox::ItemAtPos(TPoint p) const {
  const TRect area = ItemsArea();
  if (!PtInRect(area, p)) return -1;
  // The point is inside the area, so the offset is not negative. With top 3 and 16-pixel rows, y
  // 40 gives 3 + 38 / 16 = 5.
  const int index = topIndex_ + (p.Y - area.Top) / itemHeight_;
  return index < Count() ? index : -1;
}

// --- Paint -------------------------------------------------------------------------------

void TListBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  DrawSunkenEdge(canvas, r);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  const TRect area = ItemsArea();
  canvas->FillRect(area);
  canvas->SetFont(Font());
  TCanvasState keep(*canvas);
  // The device clip is not in client coordinates, so the area is shifted by the origin.
  // Intersecting with the present clip can only narrow it, and keeps a partly visible last row off
  // the sunken edge.
  const TPoint o = canvas->Origin();
  TRect clip;
  IntersectRect(clip, TRect(o.X + area.Left, o.Y + area.Top, o.X + area.Right, o.Y + area.Bottom),
                canvas->DeviceClip());
  canvas->SetDeviceClip(clip);
  // Only the items that meet the area are drawn, however long the list.
  const int last = std::min(Count(), topIndex_ + VisibleCount() + 1);
  // The one row beyond VisibleCount covers the item cut off at the bottom, such as the 13 pixels
  // left under five rows in a 93-pixel area.
  for (int i = topIndex_; i < last; ++i) {
    const TRect item = ItemRect(i);
    const bool selected = Selected(i);
    if (selected) {
      canvas->Brush()->SetColor(Enabled() ? clHighlight : clBtnShadow);
      canvas->FillRect(item);
    }
    const TColor text = !Enabled() ? clGrayText : selected ? clHighlightText : Font()->Color();
    DrawCaption(canvas, items_[i], TRect(item.Left + 2, item.Top, item.Right, item.Bottom),
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true, text);
    if (i == itemIndex_ && Focused()) DrawFocusRect(canvas, item);
  }
  // A focused list without a selection shows the focus on its first row.
  if (Focused() && itemIndex_ < 0) DrawFocusRect(canvas, ItemRect(topIndex_));
}

// --- Input -------------------------------------------------------------------------------

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Tests false once the list has been freed; SetFocus, UserMove and DblClick can each lead to
  // handlers that do so.
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    const int index = ItemAtPos({x, y});
    // The second press of a double click leaves the selection to the first.
    if (index >= 0 && !shift.Contains(ssDouble)) {
      // Set before UserMove, so that a loss of focus during OnClick, which clears it, is not
      // overwritten afterwards.
      selecting_ = true;
      UserMove(index, shift, true);
      if (!self) return;
    }
    // Without csClickEvents the base sends no double click; a list reports
    // one on an item.
    if (index >= 0 && shift.Contains(ssDouble)) {
      DblClick();
      if (!self) return;
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (selecting_ && Count() > 0) {
    // Dragging past the ends scrolls the selection on.
    const TRect area = ItemsArea();
    // Clamping x lets the drag go on when the pointer strays sideways; Right - 1 is used because
    // PtInRect leaves out the right edge.
    int index = ItemAtPos({std::clamp(x, area.Left, area.Right - 1), y});
    if (y < area.Top) index = topIndex_ - 1;
    // One row past the last whole one, so each move below the area scrolls by one: top 3 with 5
    // visible rows gives index 8 and top 4. UserMove clamps the index at both ends of the list.
    if (y >= area.Bottom) index = topIndex_ + VisibleCount();
    // The pointer is in the blank space under a short list; the test of y leaves out the -1 that a
    // drag above the first row can give.
    if (index < 0 && y >= area.Top) index = Count() - 1;
    // A drag extends from where it started; a toggling list only follows it.
    if (multiSelect_ && extendedSelect_)
      UserMove(index, TShiftState{ssShift}, false);
    else
      UserMove(index, {}, false);
    if (!self) return;
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) selecting_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

bool TListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  TComponentRef<TControl> self(this);
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  if (!self || wheelDelta == 0) return true;
  // Three rows a notch, as classic lists scroll.
  SetTopIndex(topIndex_ + (wheelDelta > 0 ? -3 : 3));
  return true;
}

void TListBox::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  // The base goes first, and key is a reference, so the switch below sees any change made to it
  // there.
  TCustomControl::KeyDown(key, shift);
  if (!self || Count() == 0) return;
  // One row less than a full page, so that a row stays in view as context: 5 visible rows move by
  // 4.
  const int page = std::max(1, VisibleCount() - 1);
  const int at = itemIndex_;
  int to = at;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      to = at < 0 ? 0 : at - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      to = at + 1;
      break;
    case VK_PRIOR:
      to = at - page;
      break;
    case VK_NEXT:
      to = std::max(0, at) + page;
      break;
    case VK_HOME:
      to = 0;
      break;
    case VK_END:
      to = Count() - 1;
      break;
    case VK_SPACE:
      // Space toggles in a toggling list and with Ctrl; else it selects as
      // a click would.
      if (multiSelect_) UserMove(std::max(0, at), shift, true);
      return;
    default:
      return;
  }
  // The target may lie outside the list, such as -1 for Up on the first item; UserMove clamps it.
  UserMove(to, shift, false);
}

void TListBox::WMGetDlgCode(TMessage& message) {
  // Asks for the arrow keys, which dialog navigation would otherwise use to move between controls.
  message.Result = DLGC_WANTARROWS;
}

void TListBox::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  Invalidate();
}

void TListBox::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  // Ends a drag whose button release may never reach the list.
  selecting_ = false;
  Invalidate();
}

void TListBox::CMEnabledChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (self) Invalidate();
}

void TListBox::Resize() {
  // The constructor sizes the list before its scroll bar exists.
  if (!scrollBar_) return TCustomControl::Resize();
  UpdateScrollBar();
  // A taller list lowers the highest allowed top row: with 12 items, going from 5 to 8 visible
  // rows moves a top of 7 to 4.
  SetTopIndex(topIndex_);
  TCustomControl::Resize();
}

}  // namespace zuvovez
