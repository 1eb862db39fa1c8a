// TScrollBar: a horizontal or vertical bar with an arrow button at each
// end and a thumb between them whose length shows PageSize of the range
// Min .. Max. A click on an arrow moves Position by SmallChange, a click on
// the track beside the thumb by LargeChange, and the thumb drags; while
// focused, the arrows, Page Up/Down, Home and End move it. Holding a button
// steps once: nothing repeats, so no timer runs.
#pragma once

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

enum TScrollBarKind : int { sbHorizontal, sbVertical };

class TScrollBar : public TCustomControl {
 public:
  explicit TScrollBar(TComponent* owner);
  ~TScrollBar() override;

  // --- Properties -------------------------------------------------------------
  TScrollBarKind Kind() const { return kind_; }
  // Turning the bar swaps its width and height.
  void SetKind(TScrollBarKind value);
  int Min() const { return min_; }
  int Max() const { return max_; }
  // Max below Min is taken as Min; Position and PageSize are clamped to the
  // new range.
  void SetMin(int value) { SetParams(position_, value, max_); }
  void SetMax(int value) { SetParams(position_, min_, value); }
  int Position() const { return position_; }
  // Clamped to Min .. Max - PageSize + 1 (to Min .. Max without a page).
  void SetPosition(int value) { SetParams(value, min_, max_); }
  void SetParams(int position, int min, int max);
  // 0 (no page: a square thumb) .. Max - Min + 1.
  int PageSize() const { return pageSize_; }
  void SetPageSize(int value);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int value);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int value);
  // The highest Position the page allows.
  int MaxPosition() const;

  // Fired when Position changes, by the user or a program.
  TNotifyEvent OnChange;

  // --- Geometry ---------------------------------------------------------------
  // The parts in client coordinates; one function serves painting and hits.
  enum TPart { spNone, spLineUp, spLineDown, spPageUp, spPageDown, spThumb };
  struct TLayout {
    TRect LineUp, LineDown, Track, Thumb;
  };
  TLayout Layout() const;
  TPart PartAt(TPoint p) const;

 protected:
  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

  virtual void Change();

 private:
  // Moves Position by delta without overflowing.
  void Step(long long delta);
  // The position a thumb whose leading edge is at track offset would show.
  int PositionAt(int offset) const;

  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int pageSize_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
  TPart pressed_ = spNone;
  int dragOffset_ = 0;  // where in the thumb the drag took hold
};

const TEnumInfo& ScrollBarKindInfo();

}  // namespace zuvovez
