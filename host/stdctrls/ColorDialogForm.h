// TColorDialogForm: the window TColorDialog shows. On the left the 48 basic
// colours (8 x 6) and the 16 custom colours (8 x 2) with "Add to Custom
// Colors"; on the right a preview of the chosen colour, its hue, saturation
// and value (H 0 to 359 degrees, S and V 0 to 100 percent), its red, green
// and blue (0 to 255 each) and its hexadecimal form #RRGGBB; OK (the
// default button) and Cancel (the cancel button) below.
//
// A field's text changes the colour as soon as it is a valid value; other
// text changes nothing, and the message line under the fields says what
// the field takes. A field shows the colour's value again when it loses the
// focus. Entered hue, saturation and value are kept as typed, so a grey
// keeps its hue; any other change sets them from the red, green and blue.
#pragma once

#include <array>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TButton;
class TColorDialogGrid;
class TEdit;
class TLabel;
class TShape;

class TColorDialogForm : public TForm {
 public:
  // The field for each of the colour's numbers, in tab order.
  enum TField : int { fdHue, fdSat, fdVal, fdRed, fdGreen, fdBlue, fdHex };

  explicit TColorDialogForm(TComponent* owner);
  ~TColorDialogForm() override;

  // --- Setters ------------------------------------------------------------------
  // The chosen colour, always an RGB value; system colours are resolved.
  TColor Choice() const { return choice_; }
  void SetChoice(TColor value);
  TColor CustomColor(int index) const;  // clNone outside 0 .. 15
  void SetCustomColor(int index, TColor value);
  // Puts the chosen colour into the custom cell the keyboard is on and
  // moves that cell on by one, so that repeated additions fill the row.
  void AddToCustomColors();

  // --- Parts, for tests and for code that drives the dialog --------------------
  TColorDialogGrid* BasicColors() const { return basic_; }
  TColorDialogGrid* CustomColors() const { return custom_; }
  TButton* AddButton() const { return add_; }
  TEdit* Field(TField field) const { return fields_[static_cast<std::size_t>(field)]; }
  TShape* Preview() const { return preview_; }
  TLabel* Message() const { return message_; }
  TButton* OkButton() const { return ok_; }
  TButton* CancelButton() const { return cancel_; }

  // The 48 basic colours, row by row.
  static const std::array<TColor, 48>& BasicPalette();

 private:
  enum class TSource { Other, Hsv };
  // Makes rgb the choice and shows it everywhere except in the field being
  // typed in (keep). From an HSV field, the entered hue, saturation and
  // value stay as they are.
  void Choose(TColor rgb, TSource source, TEdit* keep);
  // The field's text as a new choice: applied when valid, else the message
  // line tells what the field takes.
  void FieldChanged(TField field);
  // Shows the choice's value in a field (when it loses the focus).
  void ShowField(TField field);
  void ShowMessage(const std::string& text);

  TColor choice_ = clBlack;
  // The last colour chosen otherwise than by hue, saturation and value:
  // entered values that give what its own values give bring it back
  // exactly, as whole percents and degrees cannot name every colour.
  TColor hsvBase_ = clBlack;
  int hue_ = 0;
  int sat_ = 0;
  int val_ = 0;
  bool updating_ = false;  // fields are being set from the choice

  // owned through TComponent (the form)
  TColorDialogGrid* basic_ = nullptr;
  TColorDialogGrid* custom_ = nullptr;
  TButton* add_ = nullptr;
  std::array<TEdit*, 7> fields_{};
  TShape* preview_ = nullptr;
  TLabel* message_ = nullptr;
  TButton* ok_ = nullptr;
  TButton* cancel_ = nullptr;
};

}  // namespace zuvovez
