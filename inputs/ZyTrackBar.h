// TZyTrackBar: a windowed slider. A gutter with tick marks on one or both
// sides and a bitmap thumb (TZyTrackBarThumb, a windowless child it owns)
// that the user drags, moves by clicking the gutter or steps with the keys
// while the track bar has the focus. It holds an integer Position between
// Min and Max and fires OnChange whenever the position changes.
//
// Including this header gives the thumb and its styles too.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/inputs/ZyTrackBarThumb.h"

namespace zuvovez {

// Which sides of the gutter carry ticks.
enum TZyTrackBarTickStyle : std::uint8_t { tsNone, tsBoth, tsBottomRight, tsTopLeft };

// The value names of TZyTrackBarTickStyle for property tables.
const TEnumInfo& ZyTrackBarTickStyleInfo();

class TZyTrackBar : public TZyCustomControl {
 public:
  explicit TZyTrackBar(TComponent* owner);
  ~TZyTrackBar() override;

  // The owned bevel around the gutter; assigning another bevel copies its
  // values. Any change of it repaints the track bar.
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value);
  // The thumb's bitmap; setting it always repaints the track bar.
  TZyTrackBarThumbStyle Style() const { return GetStyle(); }
  TZyTrackBarThumbStyle GetStyle() const;
  void SetStyle(TZyTrackBarThumbStyle value);
  int GutterWidth() const { return gutterWidth_; }
  void SetGutterWidth(int value);
  TColor GutterColor() const { return gutterColor_; }
  void SetGutterColor(TColor value);
  // A change at run time also exchanges Width and Height; while the track
  // bar is being loaded from a form file the stored size is kept.
  TZyOrientation Orientation() const { return orientation_; }
  void SetOrientation(TZyOrientation value);
  // Min < Max always holds: a bound that would break it is ignored. A bound
  // that leaves Position outside pulls Position in through SetPosition.
  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  // Values outside Min .. Max are ignored, not clamped. A change places the
  // thumb and then fires OnChange.
  int Position() const { return position_; }
  void SetPosition(int value);
  TColor FocusColor() const { return focusColor_; }
  void SetFocusColor(TColor value);
  TZyTrackBarTickStyle TickStyle() const { return tickStyle_; }
  void SetTickStyle(TZyTrackBarTickStyle value);
  TColor TickColor() const { return tickColor_; }
  void SetTickColor(TColor value);

  // The thumb child; it belongs to the track bar.
  TZyTrackBarThumb* Thumb() const { return thumb_; }

  // Fired once for every change of Position, after the thumb has moved.
  TNotifyEvent OnChange;

  // The thumb is part of the track bar, not a child of the form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  // Applies the Min, Max and Position read from a form file together, so
  // that a stored range loads as stored whatever the order of the values.
  void Loaded() override;

 protected:
  friend class TZyTrackBarThumb;

  void Paint() override;
  virtual void Change();
  // The position a point in client coordinates stands for.
  int NewPosition(int x, int y) const;
  // Places the thumb for Position and the current size.
  void WhereIsBar();
  void BevelChanged(TObject* sender);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(TKey& key, TShiftState shift) override;

  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void WMGetDlgCode(TMessage& message) override;

 private:
  // The gutter for the current size, before the bevel is drawn into it.
  TRect GutterRect() const;
  void PaintTicks(TCanvas* canvas, const TRect& gutter) const;

  std::unique_ptr<TZyBevel> bevel_;
  TZyTrackBarThumb* thumb_ = nullptr;  // owned through TComponent (the track bar is its owner)
  // The off-screen picture of each paint. It is kept between paints so that
  // a paint at an unchanged size allocates nothing; every pixel of it is
  // painted again each time.
  std::unique_ptr<TBitmap> image_;
  int gutterWidth_ = 6;
  TColor gutterColor_ = clBlack;
  TZyOrientation orientation_ = voHorizontal;
  int min_ = 1;
  int max_ = 10;
  int position_ = 1;
  TColor focusColor_ = clBlack;
  TZyTrackBarTickStyle tickStyle_ = tsBoth;
  TColor tickColor_ = clBlack;
  // Min, Max and Position read while loading, applied in Loaded.
  TZyStoredRange stored_;
  TRect gutter_;  // of the last paint, before the bevel; for the mouse hit test
  bool gutterPressed_ = false;
};

}  // namespace zuvovez
