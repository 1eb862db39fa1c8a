// TRadioButton: one choice of a group. The radio buttons with the same
// parent form the group: checking one unchecks the others. Only the checked
// one is a tab stop, so Tab enters the group at its choice; the arrow keys
// move to the next or previous radio button of the group and check it.
#pragma once

#include "zuvovez/host/stdctrls/ButtonControl.h"

namespace zuvovez {

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner);
  ~TRadioButton() override;

  bool Checked() const { return checked_; }
  void SetChecked(bool value);

 protected:
  void DrawMark(TCanvas* canvas, const TRect& mark) override;
  void Toggle() override;
  void KeyDown(TKey& key, TShiftState shift) override;
  void WMGetDlgCode(TMessage& message) override;

 private:
  // The radio button after (or before) this one among the parent's
  // children that can take the focus, wrapping around; nullptr when none.
  TRadioButton* Neighbour(bool forward) const;

  bool checked_ = false;
};

}  // namespace zuvovez
