// TZyTrackBarThumb: the knob of a track bar. A windowless child that the
// track bar creates, owns and parents; it draws one of ten built-in 3-D
// bitmaps with transparent corners and turns mouse drags into positions of
// its track bar. It is never stored in a form file.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

class TBitmap;
class TZyTrackBar;

// The thumb bitmaps, in the order of their resources "Bar1" ... "Diamond4".
enum TZyTrackBarThumbStyle : std::uint8_t {
  tsBar1,
  tsBar2,
  tsBar3,
  tsBar4,
  tsCircle1,
  tsSquare1,
  tsDiamond1,
  tsDiamond2,
  tsDiamond3,
  tsDiamond4
};

// The value names of TZyTrackBarThumbStyle for property tables.
const TEnumInfo& ZyTrackBarThumbStyleInfo();

class TZyTrackBarThumb : public TZyGraphicControl {
 public:
  explicit TZyTrackBarThumb(TComponent* owner);
  ~TZyTrackBarThumb() override;

  TZyTrackBarThumbStyle Style() const { return style_; }
  // A differing style loads its bitmap, takes the bitmap's size and repaints.
  void SetStyle(TZyTrackBarThumbStyle value);

  // Loads the bitmap of the current style and takes its width and height.
  void LoadBitmaps();
  // Centres the thumb across its track bar's gutter.
  void AdjustPos();

  bool Dragging() const { return dragging_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The form took the mouse away (the thumb or the track bar was hidden,
  // disabled or removed while dragging): the drag ends where it is and the
  // pointer is free again.
  void WMCancelMode(TMessage& message) override;

 private:
  // The track bar this thumb lies on, or nullptr.
  TZyTrackBar* TrackBar() const;
  // Sets the track bar's Position for a point in the thumb's coordinates.
  void MoveTo(int x, int y);

  TZyTrackBarThumbStyle style_ = tsBar2;
  std::unique_ptr<TBitmap> bitmap_;
  bool dragging_ = false;
};

}  // namespace zuvovez
