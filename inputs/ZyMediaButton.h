// TZyMediaButton: a small windowed push button that shows one transport
// symbol of a media player (power, play, pause, stop, previous, back, step,
// next, record, eject) on a vertical gradient face, with a one-pixel outline
// in FocusColor while it has the focus. The face follows a held mouse in
// and out, Space presses it like a push button, and OnClick fires for a
// completed press. TZyNavigator holds ten of them.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

enum TZyButtonType : std::uint8_t {
  btPower,
  btPlay,
  btPause,
  btStop,
  btPrev,
  btBack,
  btStep,
  btNext,
  btRecord,
  btEject
};
using TZyButtonSet = TSet<TZyButtonType, 10>;
// Indexes a media button's two glyphs.
enum TZyButtonState : std::uint8_t { mgEnabled, mgDisabled };

// The value names of TZyButtonType for property tables.
const TEnumInfo& ZyButtonTypeInfo();
// The set of all ten symbols.
TZyButtonSet ZyAllButtons();

class TZyMediaButton : public TZyCustomControl {
 public:
  explicit TZyMediaButton(TComponent* owner);
  ~TZyMediaButton() override;

  // A change loads the glyphs of the new symbol.
  TZyButtonType ButtonType() const { return buttonType_; }
  void SetButtonType(TZyButtonType value);
  TColor FocusColor() const { return focusColor_; }
  void SetFocusColor(TColor value);

  // Whether a press is in progress, and whether the face is drawn down.
  bool Tracking() const { return tracking_; }
  bool Down() const { return down_; }
  // The glyph of a state, and where the current one is drawn.
  const TBitmap* Glyph(TZyButtonState state) const { return glyphs_[state].get(); }
  TRect GlyphRect() const;

 protected:
  // Loads the enabled and the disabled glyph of ButtonType.
  void LoadBitmaps();
  void DestroyBitmaps();
  // Paints the face, the glyph and the two frame rings.
  void DrawButton();
  void Paint() override;
  // Starts a press when (x, y) lies in the client area.
  void DoMouseDown(int x, int y);
  // Ends a press without a click (capture lost, focus lost).
  void CancelPress();

  void WMLButtonDown(TMessage& message) override;
  void WMLButtonDblClk(TMessage& message) override;
  void WMMouseMove(TMessage& message) override;
  void WMLButtonUp(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void KeyUp(TKey& key, TShiftState shift) override;

 private:
  std::unique_ptr<TBitmap> glyphs_[2];  // indexed by TZyButtonState
  TColor transparentColor_ = clOlive;
  TZyButtonType buttonType_ = btPause;
  TColor focusColor_ = clBlue;
  bool tracking_ = false;
  bool down_ = false;
  bool focused_ = false;
};

}  // namespace zuvovez
