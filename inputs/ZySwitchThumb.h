// TZySwitchThumb: the knob of a slide switch. A windowed child that the
// switch creates, owns and parents; it shows one of three frames of the
// built-in knob strip for its orientation, recoloured with the switch's
// palette (unlit while the switch is disabled, Low while it is enabled, High
// while it has the focus), confines the pointer to the switch while it is
// dragged and passes its mouse input on to the switch. It is never stored in
// a form file.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TZySwitch;

class TZySwitchThumb : public TZyCustomControl {
 public:
  // --- Construction ---
  explicit TZySwitchThumb(TComponent* owner);
  ~TZySwitchThumb() override;

  // Loads "VZYSWITCH_THUMB" (three frames of 22 x 10) or "HZYSWITCH_THUMB"
  // (three of 10 x 22) and, on a switch, recolours its key colours with the
  // switch's palette.
  virtual void LoadBitmaps();

  // --- Setters ---
  TZyOrientation Orientation() const { return orientation_; }
  // A differing orientation loads its strip and places the thumb again.
  void SetOrientation(TZyOrientation value);

  // --- Geometry ---
  // The switch this thumb lies on, or nullptr.
  TZySwitch* Switch() const;
  int FrameWidth() const { return fw_; }
  int FrameHeight() const { return fh_; }
  // Takes the frame's size and stands on the switch's cell of Offset,
  // centred across the track; repaints the thumb when repaint is set.
  void CalcPaintParams(bool repaint);

  bool Dragging() const { return dragging_; }

 protected:
  // --- Paint ---
  void Paint() override;

  // --- Input ---
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The form took the mouse away: the drag ends and the pointer is free.
  void WMCancelMode(TMessage& message) override;
  void WMSize(TMessage& message) override;

 private:
  // A point of the thumb in the switch's client coordinates.
  TPoint ToSwitch(int x, int y) const;
  void EndDrag();

  TZyOrientation orientation_ = voVertical;
  std::unique_ptr<TBitmap> bitmap_;
  int fw_ = 0;  // one frame of the strip
  int fh_ = 0;
  bool dragging_ = false;
  bool placing_ = false;  // CalcPaintParams runs: its own size message waits
};

}  // namespace zuvovez
