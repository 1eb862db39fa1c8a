// TButton: a push button. A click (mouse, Space, Enter while focused, or
// its accelerator) fires OnClick and hands ModalResult to its form, which
// closes a modal form. The Default button takes Enter and the Cancel button
// Escape wherever the focus is, as long as the focused control does not use
// the key itself; a focused button takes Enter in the Default one's place.
#pragma once

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* owner);
  ~TButton() override;

  // --- Properties -------------------------------------------------------------
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  // True while the button is drawn pushed in (mouse held inside, Space held).
  bool Down() const { return down_; }

  void Click() override;

 protected:
  // --- Geometry ---------------------------------------------------------------
  // The dotted focus rectangle; the caption is centred in it.
  TRect FocusRect() const;
  // True when the button shows the thick default frame: it is focused, or
  // it is the Default button and no other button has the focus.
  bool Active() const;

  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void KeyUp(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void WMCancelMode(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

 private:
  void SetDown(bool value);

  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
  bool down_ = false;
  bool mouseHeld_ = false;
  bool spaceHeld_ = false;
};

}  // namespace zuvovez
