// TCheckBox: a box beside a caption that is checked or not, or, with
// AllowGrayed, grayed too. A press steps Unchecked -> Checked (-> Grayed)
// -> Unchecked and fires OnClick.
#pragma once

#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/stdctrls/ButtonControl.h"

namespace zuvovez {

enum TCheckBoxState : int { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* owner);
  ~TCheckBox() override;

  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value);
  // Checked is State == cbChecked; setting it leaves Grayed for Checked or
  // Unchecked.
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  // cbGrayed is taken even without AllowGrayed (a program may show it); an
  // unknown state is ignored.
  void SetState(TCheckBoxState value);

 protected:
  void DrawMark(TCanvas* canvas, const TRect& mark) override;
  void Toggle() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
};

const TEnumInfo& CheckBoxStateInfo();
const TEnumInfo& LeftRightInfo();

}  // namespace zuvovez
