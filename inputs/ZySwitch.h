// TZySwitch: a multi-position slide switch. A bevelled panel, optionally
// showing a picture (Glyph), along which a small lit knob (TZySwitchThumb, a
// windowed child it owns) stops at one of Positions equal cells; Offset is
// the cell it stands on, 0 at the top (left). The user clicks a cell, drags
// the knob or presses the arrow keys; OnChange reports a new Offset. The
// switch sizes itself to exactly Positions knobs plus a 2-pixel margin.
//
// Including this header gives the thumb too.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/inputs/ZySwitchThumb.h"

namespace zuvovez {

class TZySwitch : public TCustomControl {
 public:
  // The most cells a switch takes: its forced length, 10 pixels a cell plus
  // 4, then stays within the 32767 pixels a window system can show.
  static constexpr int kMaxPositions = 3276;

  // --- Construction ---
  explicit TZySwitch(TComponent* owner);
  ~TZySwitch() override;
  // The thumb is part of the switch, not a child of the form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

  // --- Setters ---
  // 1 .. kMaxPositions cells (values outside are clamped). A change
  // re-creates the window, whose size message fits the switch to the new
  // count; an Offset beyond the last cell is pulled in without OnChange.
  int Positions() const { return positions_; }
  void SetPositions(int value);
  // Clamped into 0 .. Positions - 1; a change moves the thumb and fires OnChange.
  int Offset() const { return offset_; }
  void SetOffset(int value);
  // Kept in the thumb. Setting it exchanges Width and Height (except while
  // loading), even for the same value; the size message then forces the
  // size of the orientation.
  TZyOrientation Orientation() const { return GetOrientation(); }
  TZyOrientation GetOrientation() const;
  void SetOrientation(TZyOrientation value);
  // The picture stretched inside the bevel; setting copies it and repaints.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* value);
  // The owned palette of the lit slot, and the owned bevel of the panel;
  // assigning another copies its values.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value);

  // The thumb child; it belongs to the switch.
  TZySwitchThumb* Thumb() const { return thumb_; }

  // --- Geometry ---
  // The track: the client rectangle less 2 pixels on every side.
  TRect PaintRect() const;
  int PaintWidth() const { return PaintRect().Width(); }
  int PaintHeight() const { return PaintRect().Height(); }
  // The length of one cell along the track (at least 1).
  int CellSize() const;
  // The cell a client point selects, clamped to the track's ends.
  int OffsetAt(int x, int y) const;
  // Where the thumb stands on cell offset.
  TRect ThumbRect(int offset) const;

  // Fired once for every change of Offset by a click, a drag, a key or SetOffset.
  TNotifyEvent OnChange;

 protected:
  friend class TZySwitchThumb;

  virtual void Change();
  void PaletteModified(TObject* sender);
  void BevelChanged(TObject* sender);
  // Selects the cell under a client point and moves the thumb there; fires
  // OnChange when the cell changed.
  void MoveThumb(int x, int y);

  // --- Paint ---
  void Paint() override;

  // --- Input ---
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  // Forces the size that fits Positions knobs, then places the thumb.
  void WMSize(TMessage& message) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

 private:
  // Moves the thumb to cell offset_.
  void PlaceThumb();

  int positions_ = 4;
  int offset_ = 0;
  std::unique_ptr<TBitmap> glyph_;
  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TZyBevel> bevel_;
  TZySwitchThumb* thumb_ = nullptr;  // owned through TComponent (the switch is its owner)
};

}  // namespace zuvovez
