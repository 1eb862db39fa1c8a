/*
 * The constructor builds the form once, and each call of Ask refills its caption, label and path
 * before running it modally. The buttons' modal results tell Ask whether to return the typed path
 * or an empty string.
 */
#include "tools/designer/FilePrompt.h"

#include <filesystem>

#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/Label.h"

namespace zuvovez {

namespace {

// Strips spaces and tabs at both ends and keeps inner ones: "  my form.zfm " gives "my form.zfm".
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  // Blank input ends here, as substr would throw for a start of npos.
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

}  // namespace

// --- Construction ---

TFilePrompt::TFilePrompt(TComponent* owner) : TForm(owner) {
  SetBounds(300, 240, 420, 104);
  SetColor(clBtnFace);
  label_ = new TLabel(this);
  label_->SetParent(this);
  label_->SetShowAccelChar(false);
  label_->SetBounds(12, 10, 396, 16);
  path_ = new TEdit(this);
  path_->SetParent(this);
  path_->SetBounds(12, 30, 396, 21);
  ok_ = new TButton(this);
  ok_->SetCaption("OK");
  ok_->SetModalResult(mrOk);
  ok_->SetDefault(true);
  ok_->SetBounds(252, 66, 75, 25);
  ok_->SetParent(this);
  cancel_ = new TButton(this);
  cancel_->SetCaption("Cancel");
  cancel_->SetModalResult(mrCancel);
  cancel_->SetCancel(true);
  cancel_->SetBounds(333, 66, 75, 25);
  cancel_->SetParent(this);
  SetActiveControl(path_);
}

TFilePrompt::~TFilePrompt() = default;

std::string TFilePrompt::Ask(bool save, const std::string& current) {
  SetCaption(save ? "Save form as" : "Open form");
  // Ask adds no extension itself; that is left to its caller.
  label_->SetCaption(save ? "Save the form as (a path; .zfm is added when it has no extension):"
                          : "Open the form file (a path):");
  std::string start = current;
  // The slash lets a name be typed straight after the folder.
  if (start.empty()) start = std::filesystem::current_path().string() + "/";
  path_->SetText(start);
  path_->SelectAll();
  // Clears the result an earlier Ask left.
  SetModalResult(mrNone);
  if (ShowModal() != mrOk) return {};
  return Trimmed(path_->Text());
}

}  // namespace zuvovez
