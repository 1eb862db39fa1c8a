// TZyNavigator: a bevelled bar of ten media buttons, one per symbol, in the
// fixed order power, play, pause, stop, prev, back, step, next, record,
// eject. VisibleButtons chooses which appear (hidden ones leave no gap),
// EnabledButtons which react; a click on any of them fires OnButtonClick
// with its symbol. The bar divides its inner width equally among the
// visible buttons and shrinks itself to a whole number of them. The buttons
// are its own children and never stored in a form file.
#pragma once

#include <functional>
#include <memory>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/inputs/ZyMediaButton.h"

namespace zuvovez {

using TZyButtonClickEvent = std::function<void(TObject* sender, TZyButtonType buttonType)>;

class TZyNavigator : public TZyCustomControl {
 public:
  explicit TZyNavigator(TComponent* owner);
  ~TZyNavigator() override;

  // The owned frame around the bar; assigning another bevel copies its
  // values, and any change lays the buttons out again.
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value);
  TZyButtonSet EnabledButtons() const { return enabledButtons_; }
  void SetEnabledButtons(TZyButtonSet value);
  TZyButtonSet VisibleButtons() const { return visibleButtons_; }
  void SetVisibleButtons(TZyButtonSet value);
  // Whether the buttons are tab stops. The navigator itself never is one:
  // this hides the inherited TabStop, which stays False.
  bool TabStop() const { return buttonsTabStop_; }
  void SetTabStop(bool value);
  TColor FocusColor() const { return focusColor_; }
  void SetFocusColor(TColor value);

  // Fired with the navigator as sender and the clicked button's symbol.
  TZyButtonClickEvent OnButtonClick;

  // The button of a symbol; it belongs to the navigator.
  TZyMediaButton* Button(TZyButtonType type) const { return buttons_[type]; }
  // The width each visible button gets.
  int ButtonWidth() const { return buttonWidth_; }
  int VisibleButtonCount() const;

  // The buttons are part of the navigator, not children of the form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  // Lays the buttons out for the size and bevel that were read.
  void Loaded() override;
  // The area inside the bevel.
  void AdjustClientRect(TRect& rect) override;

 protected:
  // Sizes the buttons, shrinks the bar to a whole number of them and places
  // each visible one in its cell (hidden ones are parked outside).
  void CalcPaintParams(bool repaint);
  void Paint() override;
  // The navigator's own click does nothing; its buttons report theirs.
  void Click() override {}
  // Every change of size lays the buttons out again (the framework calls it
  // for a size message and for a resize without a window alike).
  void Resize() override;

 private:
  // The bevel's width on each side.
  int BevelWidth() const;
  void BevelChanged(TObject* sender);
  void DoClick(TObject* sender);

  std::unique_ptr<TZyBevel> bevel_;
  // owned through TComponent (the navigator is their owner and parent)
  TZyMediaButton* buttons_[10] = {};
  TZyButtonSet enabledButtons_ = ZyAllButtons();
  TZyButtonSet visibleButtons_ = ZyAllButtons();
  TColor focusColor_ = clBlue;
  int buttonWidth_ = 0;
  bool buttonsTabStop_ = false;
};

}  // namespace zuvovez
