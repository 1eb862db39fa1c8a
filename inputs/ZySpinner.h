// TZySpinner: a pair of arrow buttons (up and down, or left and right) that
// an application uses to step a value held elsewhere, typically in the
// control named as FocusControl. It holds no value: it fires OnUpClick or
// OnDownClick once per click and repeatedly while a button is held. The
// buttons are TZyTimerSpinButton children it creates, owns and lays out to
// split its area in two. With the focus, Space clicks the focused button
// and the arrow keys of its orientation click theirs.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/inputs/ZyTimerSpinButton.h"

namespace zuvovez {

class TZySpinner : public TWinControl {
 public:
  // The narrowest a spinner gets.
  static constexpr int kMinWidth = 15;

  // --- Construction ---
  explicit TZySpinner(TComponent* owner);
  ~TZySpinner() override;
  // The buttons are part of the spinner, not children of the form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  // Lays the buttons out for the stored size.
  void Loaded() override;

  // --- Setters ---
  // The control that gets the focus when a button is pressed; cleared when
  // that control goes.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);
  // Up/down (vertical) or left/right (horizontal) buttons. A change makes
  // new buttons and lays them out for the current size.
  TZyOrientation Orientation() const { return orientation_; }
  void SetOrientation(TZyOrientation value);
  // The owned palette of the arrows, copied into both buttons on any change.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);

  // The first (up or left) and second (down or right) button, and the one
  // Space clicks and the focus frame marks.
  TZyTimerSpinButton* FirstButton() const { return first_; }
  TZyTimerSpinButton* SecondButton() const { return second_; }
  TZyTimerSpinButton* FocusedButton() const { return focused_; }

  // --- Geometry ---
  // Widens w to the narrowest width and, once the buttons exist and the
  // spinner is not loading, lays them out for w x h.
  void ChangeSize(int& w, int& h);
  void SetBounds(int left, int top, int width, int height) override;

  // Fired with the spinner as sender: a click of the second and of the
  // first button.
  TNotifyEvent OnDownClick;
  TNotifyEvent OnUpClick;

 protected:
  TZyTimerSpinButton* CreateButton(TZySpinButtonType type);
  void BtnClick(TObject* sender);
  void BtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Moves the focus frame to button.
  void SetFocusBtn(TZyTimerSpinButton* button);
  void PaletteModified(TObject* sender);
  void Notification(TComponent* component, TOperation operation) override;

  // --- Input ---
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMSize(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void WMGetDlgCode(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

 private:
  // Lays the buttons out for the current size and takes the widened width.
  void FitSize();
  // Clicks button, if it still exists afterwards the caller checks.
  static void ClickButton(TZyTimerSpinButton* button);

  TWinControl* focusControl_ = nullptr;  // a reference, not owned
  TZyOrientation orientation_ = voVertical;
  std::unique_ptr<TZyPalette> palette_;
  // owned through TComponent (the spinner is their owner)
  TZyTimerSpinButton* first_ = nullptr;
  TZyTimerSpinButton* second_ = nullptr;
  TZyTimerSpinButton* focused_ = nullptr;  // first_ or second_
};

}  // namespace zuvovez
