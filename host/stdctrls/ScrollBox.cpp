/*
 * Holds child controls in a sunken frame and scrolls by shifting their bounds, so a child's Left
 * and Top already contain the scroll offset. Layout changes reach UpdateBars, which measures the
 * children, decides which bars are needed, sets their ranges and then calls ScrollTo to clamp the
 * offset. The wheel, focus changes and the bars' OnChange end in ScrollTo as well. The updating_
 * flag, shared by ScrollTo and UpdateBars, keeps the moves they make from being measured as new
 * layout.
 */
#include "zuvovez/host/stdctrls/ScrollBox.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

constexpr int kEdge = 2;
constexpr int kBar = 16;

// Static initialisation order between translation units is unspecified, so the control properties
// are registered explicitly before this class refers to them. The Color and ParentColor values
// repeat what the constructor sets; change both places together.
const bool kRegistered = [] {
  RegisterControlProperties();
  Publish<TScrollBox>("TScrollBox", "TCustomControl")
      .Republish({"Align",          "Anchors",        "BiDiMode",       {"Color", clBtnFace},
                  "Constraints",    "DragCursor",     "DragKind",       "DragMode",
                  "Enabled",        "Font",           "ParentBiDiMode", {"ParentColor", 0},
                  "ParentFont",     "ParentShowHint", "PopupMenu",      "ShowHint",
                  "TabOrder",       "TabStop",        "Visible",        "OnClick",
                  "OnContextPopup", "OnDblClick",     "OnDragDrop",     "OnDragOver",
                  "OnEndDock",      "OnEndDrag",      "OnEnter",        "OnExit",
                  "OnMouseDown",    "OnMouseMove",    "OnMouseUp",      "OnMouseWheel",
                  "OnResize",       "OnStartDock",    "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetColor(clBtnFace);
  SetParentColor(false);
  // Runs before the bars exist, which is why AdjustClientRect and UpdateBars test horz_ and vert_
  // for null.
  SetBounds(0, 0, 185, 41);
  horz_ = new TScrollBar(this);
  vert_ = new TScrollBar(this);
  vert_->SetKind(sbVertical);
  for (TScrollBar* bar : {horz_, vert_}) {
    bar->SetTabStop(false);
    bar->SetVisible(false);
    bar->SetSmallChange(8);
    bar->SetParent(this);
    // Connected last, so setting up the bars cannot call ScrollTo. Both positions are passed,
    // whichever bar moved.
    bar->OnChange = [this](TObject*) { ScrollTo(horz_->Position(), vert_->Position()); };
  }
}

TScrollBox::~TScrollBox() = default;

// --- Scrolling ---------------------------------------------------------------------------

void TScrollBox::ScrollTo(int x, int y) {
  // A hidden bar forces its axis to 0, so visibility has to be settled before this call.
  x = std::clamp(x, 0, horz_->Visible() ? horz_->MaxPosition() : 0);
  y = std::clamp(y, 0, vert_->Visible() ? vert_->MaxPosition() : 0);
  const int dx = x - scrollX_, dy = y - scrollY_;
  if (dx == 0 && dy == 0) return;
  scrollX_ = x;
  scrollY_ = y;
  // The children move; the bounds change must not come back as a new extent.
  updating_ = true;
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c == horz_ || c == vert_) continue;
    // Children move against the scroll: going from 0 to 30 takes a child at Left 50 to 20.
    c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
  }
  // Alignment resumes while updating_ is still set, so a realignment started here meets the early
  // return in UpdateBars.
  EnableAlign();
  updating_ = false;
  // SetPosition re-enters through OnChange. When one axis alone has moved, the bars then match the
  // stored offsets and the zero test above ends the recursion.
  if (horz_->Position() != x) horz_->SetPosition(x);
  if (vert_->Position() != y) vert_->SetPosition(y);
  Invalidate();
}

void TScrollBox::ScrollInView(TControl* control) {
  if (!control || !ContainsControl(control) || control == this) return;
  // The control's rectangle in this box's client coordinates.
  const TPoint mine = ClientOrigin(), its = control->ClientOrigin();
  const TRect r(its.X - mine.X, its.Y - mine.Y, its.X - mine.X + control->Width(),
                its.Y - mine.Y + control->Height());
  TRect view = ClientRect();
  AdjustClientRect(view);
  // The right and bottom edges are handled first, the left and top last, so a control larger than
  // the view shows its top left. With a view of 2 .. 167 and a control at 10 .. 400, x first grows
  // by 233, then drops by 225, and the left edge lands on 2.
  int x = scrollX_, y = scrollY_;
  if (r.Right > view.Right) x += r.Right - view.Right;
  if (r.Left - (x - scrollX_) < view.Left) x -= view.Left - (r.Left - (x - scrollX_));
  if (r.Bottom > view.Bottom) y += r.Bottom - view.Bottom;
  if (r.Top - (y - scrollY_) < view.Top) y -= view.Top - (r.Top - (y - scrollY_));
  ScrollTo(x, y);
}

void TScrollBox::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // A form file holds the children where they lie unscrolled, as a box
  // read back starts unscrolled: the box is unscrolled while they are
  // written and scrolled back afterwards, however the writing ends.
  struct TScrolledBack {
    TScrollBox& box;
    int x, y;
    ~TScrolledBack() { box.ScrollTo(x, y); }
  } back{*this, scrollX_, scrollY_};
  // The guard has copied the offsets by now; unscrolling any earlier would make it restore zeros.
  ScrollTo(0, 0);
  TCustomControl::GetChildren(
      [&](TComponent* c) {
        // The constructor makes a pair of bars for every box, so written ones would come back as
        // duplicates.
        if (c != horz_ && c != vert_) proc(c);
      },
      root);
}

// --- Geometry ----------------------------------------------------------------------------

void TScrollBox::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  const int right = rect.Right - kEdge - (vert_ && vert_->Visible() ? kBar : 0);
  const int bottom = rect.Bottom - kEdge - (horz_ && horz_->Visible() ? kBar : 0);
  // The lower limits keep a tiny box from yielding an inverted rectangle.
  rect = TRect(rect.Left + kEdge, rect.Top + kEdge, std::max(rect.Left + kEdge, right),
               std::max(rect.Top + kEdge, bottom));
}

TPoint TScrollBox::ContentSize() const {
  int w = 0, h = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c == horz_ || c == vert_ || !c->Visible()) continue;
    // Adding the offset back makes the extent independent of scrolling: Left 150, width 100 and
    // offset 30 give 150 + 100 + 30 - 2 = 278.
    w = std::max(w, c->Left() + c->Width() + scrollX_ - kEdge);
    h = std::max(h, c->Top() + c->Height() + scrollY_ - kEdge);
  }
  return {w, h};
}

void TScrollBox::UpdateBars() {
  if (updating_ || !horz_ || !vert_) return;
  updating_ = true;
  const TPoint content = ContentSize();
  const int fullW = std::max(0, Width() - 2 * kEdge), fullH = std::max(0, Height() - 2 * kEdge);
  // A bar takes room from the other direction, so it may call for the other.
  bool needH = content.X > fullW, needV = content.Y > fullH;
  // For a 185 x 41 box the full area is 181 x 37. Content of 170 x 60 needs the vertical bar,
  // which leaves 165 pixels across, so the horizontal one is needed too.
  if (needH && !needV) needV = content.Y > fullH - kBar;
  if (needV && !needH) needH = content.X > fullW - kBar;
  const int viewW = std::max(1, fullW - (needV ? kBar : 0));
  const int viewH = std::max(1, fullH - (needH ? kBar : 0));
  horz_->SetBounds(kEdge, Height() - kEdge - kBar, viewW, kBar);
  vert_->SetBounds(Width() - kEdge - kBar, kEdge, kBar, viewH);
  // The range goes before the page size, whose upper limit depends on it. Content 170 wide in a
  // view of 165 gives Max 169 and a highest position of 169 - 165 + 1 = 5, exactly the hidden
  // part.
  horz_->SetParams(horz_->Position(), 0, std::max(0, content.X - 1));
  horz_->SetPageSize(viewW);
  // Paging leaves 8 pixels of the previous view in sight.
  horz_->SetLargeChange(std::max(1, viewW - 8));
  vert_->SetParams(vert_->Position(), 0, std::max(0, content.Y - 1));
  vert_->SetPageSize(viewH);
  vert_->SetLargeChange(std::max(1, viewH - 8));
  horz_->SetVisible(needH);
  vert_->SetVisible(needV);
  // The bars lie above the children that scroll beneath them.
  horz_->BringToFront();
  vert_->BringToFront();
  updating_ = false;
  // What no longer needs scrolling comes back into place.
  ScrollTo(needH ? scrollX_ : 0, needV ? scrollY_ : 0);
}

void TScrollBox::AlignControls(TControl* control, TRect& rect) {
  // Aligned children need their final bounds before they are measured.
  TCustomControl::AlignControls(control, rect);
  UpdateBars();
}

void TScrollBox::ChildLayoutChanged(TControl* child) {
  TCustomControl::ChildLayoutChanged(child);
  // The bars' own bounds result from UpdateBars, so they must not trigger it.
  if (child != horz_ && child != vert_) UpdateBars();
}

void TScrollBox::DescendantFocused(TWinControl* control) {
  TCustomControl::DescendantFocused(control);
  ScrollInView(control);
}

void TScrollBox::Resize() {
  UpdateBars();
  TCustomControl::Resize();
}

// --- Paint -------------------------------------------------------------------------------

void TScrollBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // Shrinks r by two pixels a side, the same width as kEdge, so the fill leaves the frame intact.
  DrawSunkenEdge(canvas, r);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
}

// --- Input -------------------------------------------------------------------------------

bool TScrollBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  // The inherited call can run a handler that destroys this box; the reference tells, before any
  // member is touched.
  TComponentRef<TControl> self(this);
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  if (!self || wheelDelta == 0) return true;
  // Three small steps of 8 pixels per call, whatever the size of wheelDelta.
  const int step = wheelDelta > 0 ? -3 * 8 : 3 * 8;
  if (shift.Contains(ssShift))
    ScrollTo(scrollX_ + step, scrollY_);
  else
    ScrollTo(scrollX_, scrollY_ + step);
  return true;
}

}  // namespace zuvovez
