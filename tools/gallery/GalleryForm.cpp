/*
 * Keeps a set of pages of which one is shown, and switches between them by tab click or key. Both
 * routes end in ShowPage, which moves the page index, the tab row and the visibility together and
 * carries the focus over. Pages, their focus slots and their tabs share one index, so AddPage
 * extends all three at once.
 */
#include "tools/gallery/GalleryForm.h"

#include <algorithm>

#include "tools/gallery/GalleryPage.h"
#include "tools/gallery/GalleryTabs.h"
#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez {

namespace {

constexpr int kMargin = 12;  // blank pixels right of and below the largest page

}  // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  SetCaption("Zuvovez gallery");
  SetColor(clBtnFace);
  // The form sees every key first, so that Ctrl+PageUp and Ctrl+PageDown
  // switch pages even while a track bar has the focus.
  SetKeyPreview(true);
  tabs_ = new TGalleryTabs(this);
  tabs_->SetName("PageTabs");
  tabs_->SetParent(this);
  tabs_->OnSelect = [this](int index) { ShowPage(index); };
}

void TGalleryForm::AddPage(TGalleryPage* page) {
  page->SetParent(this);
  // Only the first page starts visible, which matches the initial pageIndex_ of 0.
  page->SetVisible(pages_.empty());
  pages_.push_back(page);
  pageFocus_.emplace_back();
  std::vector<std::string> captions;
  for (TGalleryPage* p : pages_) captions.push_back(p->Caption());
  // The tab row gets copies of the captions, so a caption changed later shows up only when the
  // next page is added.
  tabs_->SetTabs(std::move(captions));
  LayOut();
}

int TGalleryForm::FindPage(const std::string& name) const {
  for (int i = 0; i < PageCount(); ++i)
    if (SameText(pages_[i]->Caption(), name) || SameText(pages_[i]->Name(), name)) return i;
  return -1;
}

void TGalleryForm::ShowPage(int index) {
  // The visibility test lets a call for the current page through if that page was hidden.
  if (index < 0 || index >= PageCount() || (index == pageIndex_ && pages_[index]->Visible())) return;
  // The focus leaves a hidden page; remember where it was.
  if (TWinControl* focused = ActiveControl()) {
    for (const TControl* c = focused; c; c = c->Parent())
      if (c == pages_[pageIndex_]) pageFocus_[pageIndex_] = focused;
  }
  // The focus is stored above under the old index, so this assignment must not move ahead of that
  // loop.
  pageIndex_ = index;
  tabs_->SetTabIndex(index);
  pages_[index]->SetVisible(true);
  for (int i = 0; i < PageCount(); ++i)
    if (i != index) pages_[i]->SetVisible(false);
  // The slot is empty if the page was never left with the focus on it; the focus is then not set
  // here.
  if (TWinControl* back = pageFocus_[index].Get(); back && back->CanFocus()) SetActiveControl(back);
}

TComponent* TGalleryForm::FindOnPages(const std::string& name) const {
  for (TGalleryPage* p : pages_)
    if (TComponent* c = p->FindComponent(name)) return c;
  return nullptr;
}

void TGalleryForm::FitToPages() {
  // The width starts at the right edge of the last tab, so narrow pages cannot cut off the tab
  // row.
  TPoint extent(tabs_->TabRect(tabs_->TabCount() - 1).Right, 0);
  for (TGalleryPage* p : pages_) {
    const TPoint e = p->ContentExtent();
    extent.X = std::max(extent.X, e.X);
    extent.Y = std::max(extent.Y, e.Y);
  }
  // With tabs ending at 250 and a largest extent of 400 by 300, this asks for 412 by 336 (24 + 300
  // + 12).
  SetBounds(Left(), Top(), extent.X + kMargin, TGalleryTabs::kRowHeight + extent.Y + kMargin);
  LayOut();
}

void TGalleryForm::LayOut() {
  tabs_->SetBounds(0, 0, ClientWidth(), TGalleryTabs::kRowHeight);
  for (TGalleryPage* p : pages_)
    p->SetBounds(0, TGalleryTabs::kRowHeight, ClientWidth(),
                 std::max(0, ClientHeight() - TGalleryTabs::kRowHeight));
}

void TGalleryForm::KeyDown(TKey& key, TShiftState shift) {
  TForm::KeyDown(key, shift);
  if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt) || PageCount() == 0) return;
  int step = 0;
  if (key == VK_TAB) step = shift.Contains(ssShift) ? -1 : 1;
  if (key == VK_NEXT && !shift.Contains(ssShift)) step = 1;
  if (key == VK_PRIOR && !shift.Contains(ssShift)) step = -1;
  if (step == 0) return;
  // Adding PageCount() keeps the left operand of % from going negative: from page 0 of 3, a step
  // of -1 gives 2.
  ShowPage((pageIndex_ + step + PageCount()) % PageCount());
  key = 0;
}

}  // namespace zuvovez
