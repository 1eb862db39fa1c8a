// TZyTrackerThumb: the fader cap of a tracker. A windowed child that the
// tracker creates, owns and parents; it draws the built-in cap bitmap for
// the tracker's orientation, shows the pointing hand (cursor 1), confines
// the pointer to the tracker while it is dragged, turns the pointer into the
// tracker's Position and passes its mouse events on to the tracker. It is
// never stored in a form file.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TZyTracker;

// The cursor number of the pointing hand ("HANDCUR") in Screen()->Cursors.
constexpr TCursor crZyHand = 1;

class TZyTrackerThumb : public TZyCustomControl {
 public:
  explicit TZyTrackerThumb(TComponent* owner);
  ~TZyTrackerThumb() override;

  // Loads the cap for a vertical ("ZYTHUMBV", 26 x 8) or horizontal
  // ("ZYTHUMBH", 8 x 26) tracker.
  void LoadBitMaps(TZyOrientation orientation);

  // --- Geometry ---
  // The tracker this thumb lies on, or nullptr.
  TZyTracker* Tracker() const;
  // Takes the cap's size, centres the thumb across the tracker and places
  // it along the travel; repaints the thumb when repaint is set.
  void CalcPaintParams(bool repaint);
  // Places the thumb along the travel for the tracker's Position.
  void RefreshPosition();

  bool Dragging() const { return dragging_; }

 protected:
  void Paint() override;

  // --- Input ---
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The form took the mouse away (the thumb or the tracker was hidden,
  // disabled or removed, or the form hid): the drag ends and the pointer is
  // free again.
  void WMCancelMode(TMessage& message) override;
  void WMSize(TMessage& message) override;
  // The tracker shows through where the thumb was: it repaints.
  void WMMove(TMessage& message) override;

 private:
  // A point of the thumb in the tracker's client coordinates.
  TPoint ToTracker(int x, int y) const;
  void EndDrag();

  std::unique_ptr<TBitmap> bitmap_;
  bool dragging_ = false;
  bool placing_ = false;  // CalcPaintParams runs: its own size message waits
};

}  // namespace zuvovez
