// TOpenDialog and TSaveDialog: modal dialogs of our own that choose a file
// to open or a name to save under. The dialog shows one folder: its path
// on an editable line at the top, its subfolders (each with a trailing
// "/", and ".." first to go up) and the files that match the chosen
// filter in a list, then a file name field, the filter's drop-down list, a
// message line, and OK and Cancel.
//
// Double-click or Enter on a folder opens it, on a file chooses it;
// Backspace in the list goes up; a path typed on the folder line and Enter
// goes there. A name typed in the file name field is taken relative to the
// shown folder: a folder opens, a pattern with * or ? filters the list,
// anything else is the file (with DefaultExt added when it has no
// extension, unless an open dialog finds a file of that very name). Problems (a folder that cannot be read, a
// file that must exist and does not, a file a save would replace) show on the message line, and the dialog
// stays open. Paths are handled with std::filesystem alone; nothing runs a shell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TButton;
class TComboBox;
class TEdit;
class TForm;
class TLabel;
class TListBox;
struct TEnumInfo;

// ofOverwritePrompt: a save dialog asks before it replaces a file (a
// second OK confirms). ofFileMustExist: only an existing file is accepted.
// ofForceShowHidden: names that start with a dot are listed too.
enum TOpenOption : int { ofOverwritePrompt, ofFileMustExist, ofForceShowHidden };
const TEnumInfo& OpenOptionInfo();
// Three bits: a stored mask with others set loses them.
using TOpenOptions = TSet<TOpenOption, 3>;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner);
  ~TOpenDialog() override;

  // --- Properties -------------------------------------------------------------
  // Added to a typed name without an extension; a leading dot is dropped.
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& value);
  // The chosen file's full path after Execute answered true. Set before,
  // its folder is where the dialog opens (unless InitialDir is set) and its
  // name fills the file name field.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& value) { fileName_ = value; }
  // Pairs of a description and its patterns, all separated by "|":
  // "Form files (*.zfm)|*.zfm|All files (*)|*"; patterns within a pair by
  // ";". Empty lists every file.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& value) { filter_ = value; }
  // The filter chosen, counting from 1; values outside the list choose the
  // first. Execute updates it when the user confirms.
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int value) { filterIndex_ = value; }
  // The folder shown first; empty is FileName's folder or the current one.
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& value) { initialDir_ = value; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions value) { options_ = value; }
  // The dialog's caption; empty is "Open" or "Save As".
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value) { title_ = value; }

  // --- Running ----------------------------------------------------------------
  // Shows the dialog and runs it until the user confirms (true, FileName
  // holds the full path) or cancels (false, FileName unchanged). A call
  // while the dialog runs answers false.
  bool Execute();
  // The dialog's form and its parts while Execute runs, else nullptr.
  TForm* Form() const { return form_; }
  TEdit* FolderEdit() const { return folderEdit_; }
  TListBox* FileList() const { return list_; }
  TEdit* FileNameEdit() const { return nameEdit_; }
  TComboBox* FilterCombo() const { return filterCombo_; }
  TButton* OkButton() const { return okButton_; }
  TButton* CancelButton() const { return cancelButton_; }
  // The folder shown and the message line's text.
  const std::string& Folder() const { return folder_; }
  std::string Message() const;

  // Fires once an Execute's form is shown and active (tests inject input here).
  TNotifyEvent OnShow;

 protected:
  virtual bool IsSave() const { return false; }

 private:
  struct TEntry {
    std::string Name;  // as the file system has it
    bool Folder = false;
  };
  void BuildForm();
  // Shows folder (made absolute and normal); false, with a message, when
  // it is no folder or cannot be read. One that cannot be read is still
  // shown, empty, when no folder was shown before.
  bool ShowFolder(const std::filesystem::path& folder);
  // Fills the list from the shown folder with the current patterns.
  bool FillList(const std::filesystem::path& folder, std::string& error);
  // The patterns of the chosen filter, or the typed ones.
  std::vector<std::string> Patterns() const;
  // A folder entry opens, a file entry is chosen.
  void OpenEntry(int index);
  void GoUp();
  // OK: what happens depends on where the focus is and what was typed.
  void Confirm();
  // Checks the file at path and closes the dialog with it when it will do.
  void Choose(std::filesystem::path path);
  void ShowMessage(const std::string& text);
  // A typed path: absolute as it stands, else below the shown folder.
  std::filesystem::path Resolve(const std::string& typed) const;

  std::string defaultExt_;
  std::string fileName_;
  std::string filter_;
  std::string initialDir_;
  std::string title_;
  int filterIndex_ = 1;
  TOpenOptions options_;

  // While Execute runs: the form and its parts (owned through the form).
  TForm* form_ = nullptr;
  TEdit* folderEdit_ = nullptr;
  TListBox* list_ = nullptr;
  TEdit* nameEdit_ = nullptr;
  TComboBox* filterCombo_ = nullptr;
  TLabel* message_ = nullptr;
  TButton* okButton_ = nullptr;
  TButton* cancelButton_ = nullptr;
  std::string folder_;
  std::vector<TEntry> entries_;  // the list's items, in its order
  std::string typedPattern_;     // a pattern typed in the name field, else empty
  std::string replacing_;        // the file a second OK replaces
  bool shown_ = false;
};

// The save dialog: "Save As", a "&Save" button, and ofOverwritePrompt from
// the start.
class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner);

 protected:
  bool IsSave() const override { return true; }
};

}  // namespace zuvovez
