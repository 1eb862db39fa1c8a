// TScrollBox: a sunken container whose children may extend past its
// edges; a horizontal and a vertical scroll bar appear when they do, and
// scrolling moves the children. The wheel scrolls vertically (with Shift,
// horizontally); a control inside that takes the focus scrolls into view.
#pragma once

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TScrollBar;

class TScrollBox : public TCustomControl {
 public:
  explicit TScrollBox(TComponent* owner);
  ~TScrollBox() override;

  TScrollBar* HorzScrollBar() const { return horz_; }
  TScrollBar* VertScrollBar() const { return vert_; }
  // How far the children are scrolled, in pixels.
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  // Scrolls to a position, clamped to the children's extent.
  void ScrollTo(int x, int y);
  // Scrolls the least that brings control (a descendant) into view.
  void ScrollInView(TControl* control);

  // The scroll bars are part of the box, not children of a form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  void AdjustClientRect(TRect& rect) override;

 protected:
  void Paint() override;
  void AlignControls(TControl* control, TRect& rect) override;
  void ChildLayoutChanged(TControl* child) override;
  // A control inside that takes the focus scrolls into view.
  void DescendantFocused(TWinControl* control) override;
  void Resize() override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 private:
  // The children's extent at scroll position 0 (X = width, Y = height).
  TPoint ContentSize() const;
  void UpdateBars();

  TScrollBar* horz_ = nullptr;
  TScrollBar* vert_ = nullptr;
  int scrollX_ = 0;
  int scrollY_ = 0;
  bool updating_ = false;
};

}  // namespace zuvovez
