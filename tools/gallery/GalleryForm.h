// The gallery window: a row of page tabs above the pages, one page shown at
// a time. Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab
// and Ctrl+PageUp to the previous one (both wrap around); a click on a tab
// goes to its page. A page shown again gives the focus back to the control
// that had it when the page was left.
#pragma once

#include <string>
#include <vector>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Component.h"

namespace zuvovez {

class TGalleryPage;
class TGalleryTabs;

class TGalleryForm : public TForm {
 public:
  explicit TGalleryForm(TComponent* owner);

  // Takes a page read from a form file (owned by this form) and adds its tab.
  void AddPage(TGalleryPage* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TGalleryPage* Page(int index) const { return pages_[index]; }
  // The index of the page with this caption or component name (case does
  // not matter), or -1.
  int FindPage(const std::string& name) const;
  int PageIndex() const { return pageIndex_; }
  void ShowPage(int index);
  // A component of any page by name.
  TComponent* FindOnPages(const std::string& name) const;
  // Sizes the window to the largest page's content plus a margin.
  void FitToPages();

 protected:
  void KeyDown(TKey& key, TShiftState shift) override;

 private:
  void LayOut();

  TGalleryTabs* tabs_;                // owned by the form
  std::vector<TGalleryPage*> pages_;  // owned by the form
  // The control that had the focus when each page was left.
  std::vector<TComponentRef<TWinControl>> pageFocus_;
  int pageIndex_ = 0;
};

}  // namespace zuvovez
