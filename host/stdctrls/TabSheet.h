// TTabSheet: one page of a TPageControl. Its Caption labels its tab; the
// page control places it in its display area and shows only the active one.
#pragma once

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TPageControl;

class TTabSheet : public TCustomControl {
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;

  // The page control holding the sheet: its parent, when that is one.
  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* value);
  // The sheet's place among the page control's sheets; -1 without one.
  int PageIndex() const;
  void SetPageIndex(int value);
  // A hidden tab keeps its sheet but takes it out of the tab row.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool value);

  void SetParent(TWinControl* parent) override;

 protected:
  void Paint() override;
  void CMTextChanged(TMessage& message) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

}  // namespace zuvovez
