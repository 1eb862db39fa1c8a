/*
 * Lays out, paints and hit-tests a row of tabs whose widths follow their captions. TabRect is the
 * single source of geometry; painting and hit testing both lift the current tab from it by the
 * same amount. A click updates the index before OnSelect runs, while SetTabIndex itself never
 * calls OnSelect, so a handler may set the index again without causing a loop.
 */
#include "tools/gallery/GalleryTabs.h"

#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

constexpr int kFirstLeft = 6;     // the row starts a little in from the edge
constexpr int kTextPadding = 10;  // blank pixels either side of a caption
constexpr int kRaise = 2;         // the current tab stands this much higher

}  // namespace

TGalleryTabs::TGalleryTabs(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 400, kRowHeight);
}

void TGalleryTabs::SetTabs(std::vector<std::string> captions) {
  tabs_ = std::move(captions);
  // The selection stays at its position, whatever caption is now there, unless the list has become
  // too short.
  if (tabIndex_ >= TabCount()) tabIndex_ = 0;
  Invalidate();
}

void TGalleryTabs::SetTabIndex(int index) {
  if (index < 0 || index >= TabCount() || index == tabIndex_) return;
  tabIndex_ = index;
  Invalidate();
}

// --- Geometry ---------------------------------------------------------------------------------

TRect TGalleryTabs::TabRect(int index) {
  if (index < 0 || index >= TabCount()) return TRect();
  // Text widths depend on the font, so it is set before measuring, also when no paint is under
  // way.
  Canvas()->SetFont(Font());
  int left = kFirstLeft;
  // Caption widths of 40 and 50 put tab 0 at 6 to 66 and tab 1 at 66 to 136.
  for (int i = 0; i < index; ++i) left += Canvas()->TextWidth(tabs_[i]) + 2 * kTextPadding;
  const int right = left + Canvas()->TextWidth(tabs_[index]) + 2 * kTextPadding;
  return TRect(left, kRaise, right, Height());
}

int TGalleryTabs::TabAt(TPoint p) {
  for (int i = 0; i < TabCount(); ++i) {
    TRect r = TabRect(i);
    if (i == tabIndex_) r.Top -= kRaise;
    if (PtInRect(r, p)) return i;
  }
  return -1;
}

// --- Paint ------------------------------------------------------------------------------------

void TGalleryTabs::Paint() {
  TCanvas* c = Canvas();
  c->SetFont(Font());
  // The base line the tabs stand on; the current tab breaks through it.
  c->Pen()->SetColor(clBtnShadow);
  c->MoveTo(0, Height() - 1);
  c->LineTo(Width(), Height() - 1);
  for (int i = 0; i < TabCount(); ++i) {
    TRect r = TabRect(i);
    const bool current = i == tabIndex_;
    if (current) r.Top -= kRaise;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(current ? clWindow : clBtnFace);
    c->Pen()->SetColor(clBtnShadow);
    // One extra row puts the current tab's bottom border just below the control, so its fill
    // covers the base line there.
    c->Rectangle(r.Left, r.Top, r.Right, current ? r.Bottom + 1 : r.Bottom);
    c->Brush()->SetStyle(bsClear);
    // In a 24-pixel row, text 14 high starts at 5 on the current tab and at 6 on the others.
    const int textTop = r.Top + (r.Bottom - r.Top - c->TextHeight(tabs_[i])) / 2;
    c->TextOut(r.Left + kTextPadding, textTop, tabs_[i]);
  }
}

// --- Input ------------------------------------------------------------------------------------

void TGalleryTabs::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  const int index = TabAt(TPoint(x, y));
  if (index < 0 || index == tabIndex_) return;
  SetTabIndex(index);
  if (OnSelect) OnSelect(index);
}

}  // namespace zuvovez
