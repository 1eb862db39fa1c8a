/*
 * Builds the question form in the constructor, with its label and buttons as owned components, so
 * that each call of Ask just fills in the file name, runs the form modally and turns the pressed
 * button's modal result into an answer.
 */
#include "tools/designer/SaveQuestion.h"

#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Label.h"

namespace zuvovez {

// --- Construction ---

TSaveQuestion::TSaveQuestion(TComponent* owner) : TForm(owner) {
  SetCaption("Zuvovez designer");
  SetBounds(300, 260, 340, 96);
  SetColor(clBtnFace);
  question_ = new TLabel(this);
  question_->SetShowAccelChar(false);
  question_->SetParent(this);
  question_->SetBounds(12, 14, 316, 16);
  const struct {
    TButton** Button;
    const char* Caption;
    TModalResult Result;
  } buttons[] = {{&save_, "&Save", mrYes}, {&discard_, "&Discard", mrNo}, {&cancel_, "Cancel", mrCancel}};
  // Each button takes 84: 76 wide plus a gap of 8. So x starts at 340 - 252 - 8 = 80, and the
  // buttons lie at 80, 164 and 248.
  int x = 340 - 3 * 84 - 8;
  for (const auto& b : buttons) {
    auto* button = new TButton(this);
    button->SetCaption(b.Caption);
    button->SetModalResult(b.Result);
    button->SetBounds(x, 56, 76, 25);
    button->SetParent(this);
    *b.Button = button;
    x += 84;
  }
  save_->SetDefault(true);
  cancel_->SetCancel(true);
  SetActiveControl(save_);
}

TSaveQuestion::~TSaveQuestion() = default;

TSaveQuestion::TAnswer TSaveQuestion::Ask(const std::string& fileName) {
  question_->SetCaption("Save the changes to " + fileName + "?");
  SetModalResult(mrNone);
  switch (ShowModal()) {
    case mrYes:
      return TAnswer::Save;
    case mrNo:
      return TAnswer::Discard;
    default:
      return TAnswer::Cancel;
  }
}

}  // namespace zuvovez
