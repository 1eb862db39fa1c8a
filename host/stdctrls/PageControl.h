// TPageControl: a row of tabs above a raised display area that shows one
// TTabSheet at a time. A click on a tab, the arrows while the control has
// the focus, Ctrl+Tab and Ctrl+Shift+Tab anywhere inside it, and a tab
// caption's accelerator change the active page and fire OnChange.
#pragma once

#include <vector>

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TTabSheet;

class TPageControl : public TCustomControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;

  // --- Pages ------------------------------------------------------------------
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;
  // The sheet shown; only one of this control's sheets can be set.
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // Activates the next (or previous) sheet with a visible tab, wrapping.
  void SelectNextPage(bool goForward);

  TNotifyEvent OnChange;

  // --- Geometry ---------------------------------------------------------------
  // The height of the tab row, from the font.
  int TabHeight();
  // The tab of a sheet (empty when its tab is hidden) and the sheet whose
  // tab lies under a point, or nullptr.
  TRect TabRect(int index);
  TTabSheet* PageAt(TPoint p);
  // Where the sheets lie: inside the frame below the tabs.
  TRect DisplayRect();
  void AdjustClientRect(TRect& rect) override;

 protected:
  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void Resize() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, int index);
  // Places every sheet in the display area and shows the active one only.
  void LayOutPages();
  // Activates page as the user did: fires OnChange when it changed.
  void ChangeActivePage(TTabSheet* page);

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

}  // namespace zuvovez
