// TZyCheckLed: a check box whose box is a small sunken lamp, unlit in the
// palette's Low colour, lit in its High colour and dithered between the two
// while the mouse rests on an unchecked lamp. The caption stands beside,
// above or below the lamp. A windowed control, so that it takes the focus
// (by Tab when TabStop is set, and by a click); the space key toggles it.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

class TZyCheckLed : public TZyCustomControl {
 public:
  // The range of the lamp's width and height.
  static constexpr int kMinCheckSize = 10;
  static constexpr int kMaxCheckSize = 40;
  // What DrawGlyph draws: the unchecked, the hovered unchecked and the
  // checked lamp.
  enum TGlyphKind { gkUnchecked, gkHovered, gkChecked };

  explicit TZyCheckLed(TComponent* owner);
  ~TZyCheckLed() override;

  // --- Setters ---
  // The lamp's size, 10 to 40 pixels; other values are ignored.
  int CheckWidth() const { return checkWidth_; }
  void SetCheckWidth(int value);
  int CheckHeight() const { return checkHeight_; }
  void SetCheckHeight(int value);
  // A differing state repaints and fires OnChange.
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  TZyImageTextLayout Layout() const { return layout_; }
  void SetLayout(TZyImageTextLayout value);
  // As for CalcImageTextLayout; -1 computes the value.
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  // The owned palette: the lamp's unlit (Low) and lit (High) colours.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);

  // Fired when the user toggled the state, and by SetChecked.
  TNotifyEvent OnChange;

  // --- Geometry ---
  // Where the lamp and the caption lie, from the last layout.
  const TRect& LampRect() const { return lampRect_; }
  const TRect& TextRect() const { return textRect_; }
  bool Hovered() const { return hover_; }
  bool Pressed() const { return pressed_; }

  // Draws the lamp of that kind into rect: four one-pixel rings, the
  // outermost pressed in when checked, and the lit area inside them.
  void DrawGlyph(TGlyphKind kind, const TRect& rect, TCanvas* canvas) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  // Lays the lamp and the caption out again, and invalidates when asked.
  void CalcPaintParams(bool invalidate);
  void Paint() override;
  virtual void Change();

  // --- Input ---
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyPress(char32_t& key) override;
  void WMSize(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void CMMouseLeave(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;

 private:
  void UpdatePalette(TObject* sender);
  // Ends a press without toggling: the state from before it comes back.
  void CancelPress();
  void SetCheckSize(int& field, int value);

  int checkWidth_ = 20;
  int checkHeight_ = 13;
  bool checked_ = false;
  TZyImageTextLayout layout_ = ImageLeft;
  int margin_ = -1;
  int spacing_ = 5;
  std::unique_ptr<TZyPalette> palette_;
  TRect lampRect_;
  TRect textRect_;
  bool hover_ = false;
  bool pressed_ = false;
  bool saved_ = false;
  bool focused_ = false;
  // The picture is composed here and copied to the window in one go.
  std::unique_ptr<TBitmap> buffer_;
};

}  // namespace zuvovez
