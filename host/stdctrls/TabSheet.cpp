/*
 * Implements a page that keeps its membership in a page control in step with its parent.
 * SetPageControl merely sets the parent; SetParent then leaves the old page control and joins the
 * new one through RemovePage and InsertPage. The methods here read pageControl_ without assigning
 * it, and most do without a page control.
 */
#include "zuvovez/host/stdctrls/TabSheet.h"

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/PageControl.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  RegisterControlProperties();
  using T = TTabSheet;
  Publish<T>("TTabSheet", "TCustomControl")
      .Int("PageIndex", &T::PageIndex, &T::SetPageIndex, -1)
      .Stored([](const T&) { return false; })
      .Bool("TabVisible", &T::TabVisible, &T::SetTabVisible, true)
      .Republish({"BiDiMode",    "Caption",        {"Color", clBtnFace},
                  "Constraints", "DragMode",       "Enabled",
                  "Font",        "ParentBiDiMode", {"ParentColor", 0},
                  "ParentFont",  "ParentShowHint", "PopupMenu",
                  "ShowHint",    "OnContextPopup", "OnDragDrop",
                  "OnDragOver",  "OnEndDrag",      "OnEnter",
                  "OnExit",      "OnMouseDown",    "OnMouseMove",
                  "OnMouseUp",   "OnResize",       "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csOpaque);
  SetControlStyle(style);
  SetColor(clBtnFace);
  SetBounds(0, 0, 100, 100);
}

TTabSheet::~TTabSheet() {
  // Leaving the page control first keeps its list free of a dying sheet.
  if (pageControl_) pageControl_->RemovePage(this);
}

// --- Setters -----------------------------------------------------------------------------

void TTabSheet::SetPageControl(TPageControl* value) {
  SetParent(value);
}

void TTabSheet::SetParent(TWinControl* parent) {
  // The old page control is left while it is still the parent. Joining waits until Parent() gives
  // the new one; the comparison with pageControl_ prevents a second insertion. A null or ordinary
  // parent fails the cast and no page is inserted.
  if (pageControl_ && parent != pageControl_) pageControl_->RemovePage(this);
  TCustomControl::SetParent(parent);
  auto* pages = dynamic_cast<TPageControl*>(Parent());
  if (pages && pages != pageControl_) pages->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  // A linear search, giving -1 also when the sheet is not in the list.
  for (int i = 0; i < pageControl_->PageCount(); ++i)
    if (pageControl_->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::SetPageIndex(int value) {
  // Without a page control the value is dropped, not remembered for later.
  if (pageControl_) pageControl_->MovePage(this, value);
}

void TTabSheet::SetTabVisible(bool value) {
  if (value == tabVisible_) return;
  // Set before SelectNextPage, so TabVisible() already answers false while another page is chosen.
  tabVisible_ = value;
  if (pageControl_) {
    if (!value && pageControl_->ActivePage() == this) pageControl_->SelectNextPage(true);
    pageControl_->Invalidate();
  }
}

// --- Paint -------------------------------------------------------------------------------

void TTabSheet::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  // csOpaque promises that the whole client area gets painted, so the fill must cover all of it.
  canvas->FillRect(ClientRect());
}

void TTabSheet::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  // The caption shows on the tab, which lies in the page control's area and not in the sheet's.
  if (pageControl_) pageControl_->Invalidate();
}

}  // namespace zuvovez
