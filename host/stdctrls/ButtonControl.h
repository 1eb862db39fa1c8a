// TButtonControl: what the check box and the radio button share: a mark
// (the box or the circle) beside a caption, the focus rectangle around the
// caption, and the input that changes the mark: a left click released over
// the control, Space, or the caption's accelerator. Descendants draw the
// mark and decide what a press does (Toggle).
#pragma once

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TButtonControl : public TCustomControl {
 public:
  explicit TButtonControl(TComponent* owner);
  ~TButtonControl() override;

  // taRightJustify puts the caption right of the mark (the usual look),
  // taLeftJustify left of it.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // True while a press holds the mark pushed (drawn with the face colour).
  bool Pressed() const { return pressed_; }

 protected:
  // --- Geometry ---------------------------------------------------------------
  static constexpr int kMarkSize = 13;
  // The mark's square, vertically centred at the caption's side.
  TRect MarkRect() const;
  // The caption's area beside the mark, and the focus rectangle around the
  // caption's text within it.
  TRect CaptionRect() const;
  TRect FocusRect();

  // --- Paint ------------------------------------------------------------------
  void Paint() override;
  virtual void DrawMark(TCanvas* canvas, const TRect& mark) = 0;

  // --- Input ------------------------------------------------------------------
  // What a press does: the check box steps its state, the radio button
  // checks itself. It fires OnClick.
  virtual void Toggle() = 0;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void KeyUp(TKey& key, TShiftState shift) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

 private:
  void SetPressed(bool value);

  TAlignment alignment_ = taRightJustify;
  bool pressed_ = false;
  bool mouseHeld_ = false;
  bool spaceHeld_ = false;
};

}  // namespace zuvovez
