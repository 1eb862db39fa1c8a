// TSaveQuestion: the small modal window that asks whether to save the
// changes of the form before they would be lost (by New, Open or closing
// the designer): Save, Discard or Cancel.
#pragma once

#include <string>

#include "zuvovez/host/controls/Form.h"

namespace zuvovez {

class TButton;
class TLabel;

class TSaveQuestion : public TForm {
 public:
  enum class TAnswer { Save, Discard, Cancel };

  explicit TSaveQuestion(TComponent* owner);
  ~TSaveQuestion() override;

  // Shows "Save the changes to <name>?" modally and returns the answer;
  // closing the window is Cancel.
  TAnswer Ask(const std::string& fileName);

  TButton* SaveButton() const { return save_; }
  TButton* DiscardButton() const { return discard_; }
  TButton* CancelButton() const { return cancel_; }
  TLabel* Question() const { return question_; }

 private:
  // owned through TComponent (this form)
  TLabel* question_ = nullptr;
  TButton* save_ = nullptr;
  TButton* discard_ = nullptr;
  TButton* cancel_ = nullptr;
};

}  // namespace zuvovez
