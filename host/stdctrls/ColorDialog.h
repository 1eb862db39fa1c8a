// TColorDialog: the colour dialog as a component. Execute shows a modal
// TColorDialogForm on the colour in Color and, when the user confirms it
// (OK or Enter), leaves the chosen colour in Color. The 16 custom colours
// live in the component, so they are there again at the next Execute.
#pragma once

#include <array>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TForm;
class TColorDialogForm;

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* owner);
  // Destroyed while Execute runs (by a handler), it closes its form as
  // cancelled first.
  ~TColorDialog() override;

  // --- Setters ------------------------------------------------------------------
  // The colour the dialog opens on and, after a confirmed Execute, the one
  // chosen. System colours (clBtnFace ...) are shown as their RGB value; a
  // confirmed Execute on that same RGB value keeps the system colour, any
  // other choice is stored as RGB.
  TColor Color() const { return color_; }
  void SetColor(TColor value) { color_ = value; }
  // The 16 custom colours, clWhite at first. They are RGB values (a system
  // colour is resolved when set). The user's additions are kept whether the
  // dialog is confirmed or cancelled: adding a custom colour is an action of
  // its own. An index outside 0 .. 15 raises EListError
  // ("List index out of bounds (16)"), as list access does.
  TColor CustomColor(int index) const;
  void SetCustomColor(int index, TColor value);

  // --- Running ------------------------------------------------------------------
  // Shows the dialog modally and returns true when the user confirmed it
  // (OK, or Enter on any control that does not take it); Color then holds
  // the choice. Cancel, Escape and closing the window return false and
  // leave Color as it was. A call while the dialog is already open returns
  // false at once.
  bool Execute();
  // The dialog's form while Execute runs (OnShow and OnClose included),
  // else nullptr.
  TForm* Form() const;

  // Called once the form is shown and active, before any input reaches it.
  TNotifyEvent OnShow;
  // Called when the form has closed, whatever the result, while Form() is
  // still there to be read.
  TNotifyEvent OnClose;

 private:
  TColor color_ = clBlack;
  std::array<TColor, 16> custom_;
  TColorDialogForm* form_ = nullptr;  // set only while Execute runs
};

}  // namespace zuvovez
