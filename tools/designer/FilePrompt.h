// TFilePrompt: the small modal window in which the designer asks for the
// path of a form file to open or to save to: a caption saying which, a text
// field with the path (starting with the current file's, or its folder for
// a new name) and OK and Cancel. Enter is OK, Escape Cancel.
#pragma once

#include <string>

#include "zuvovez/host/controls/Form.h"

namespace zuvovez {

class TButton;
class TEdit;
class TLabel;

class TFilePrompt : public TForm {
 public:
  explicit TFilePrompt(TComponent* owner);
  ~TFilePrompt() override;

  // Shows the prompt modally; returns the path typed (without the spaces
  // around it), or "" when cancelled or left empty.
  std::string Ask(bool save, const std::string& current);

  TEdit* PathEdit() const { return path_; }
  TButton* OkButton() const { return ok_; }
  TButton* CancelButton() const { return cancel_; }

 private:
  // owned through TComponent (this form)
  TLabel* label_ = nullptr;
  TEdit* path_ = nullptr;
  TButton* ok_ = nullptr;
  TButton* cancel_ = nullptr;
};

}  // namespace zuvovez
