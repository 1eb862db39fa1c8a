// The gallery's row of page tabs: one tab per page caption, the current one
// raised. A left click on a tab selects it and calls OnSelect.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zuvovez/host/controls/GraphicControl.h"

namespace zuvovez {

class TGalleryTabs : public TGraphicControl {
 public:
  explicit TGalleryTabs(TComponent* owner);

  void SetTabs(std::vector<std::string> captions);
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);

  // The rectangle of tab index in client coordinates, for painting and
  // hit testing alike; empty when index is out of range.
  TRect TabRect(int index);
  // The tab under the client point, or -1.
  int TabAt(TPoint p);

  std::function<void(int index)> OnSelect;

  static constexpr int kRowHeight = 24;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  std::vector<std::string> tabs_;
  int tabIndex_ = 0;
};

}  // namespace zuvovez
