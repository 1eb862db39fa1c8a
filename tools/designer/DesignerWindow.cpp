#include "tools/designer/DesignerWindow.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "tools/designer/DesignerPalette.h"
#include "tools/designer/DesignerRegistration.h"
#include "tools/designer/DesignerStatusLine.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ComponentPalette.h"
#include "zuvovez/host/design/FormDesigner.h"
#include "zuvovez/host/design/PropertyBrowser.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/FileDialogs.h"

namespace zuvovez {

namespace {

// Where the windows open: the main window at the left, the designed form
// to its right, the preview below the form.
constexpr int kMainLeft = 8;
constexpr int kMainTop = 8;
constexpr int kMainWidth = 680;
constexpr int kMainHeight = 620;
constexpr int kWindowGap = 16;

// The editing commands: a focused text field keeps their keys for its own
// text, and the designed form's keys for them go to its designer.
bool IsEditingCommand(TDesignerCommand command) {
  switch (command) {
    case TDesignerCommand::Cut:
    case TDesignerCommand::Copy:
    case TDesignerCommand::Paste:
    case TDesignerCommand::Delete:
    case TDesignerCommand::Undo:
    case TDesignerCommand::Redo:
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- Construction ---

TDesignerWindow::TDesignerWindow(TComponent* owner) : TForm(owner) {
  SetBounds(kMainLeft, kMainTop, kMainWidth, kMainHeight);
  SetColor(clBtnFace);
  SetKeyPreview(true);
  RegisterDesignerComponents();
  BuildParts();

  designForm_ = std::make_unique<TForm>(nullptr);
  designer_ = new TFormDesigner(this);
  designer_->SetRoot(designForm_.get());
  designer_->NewForm();
  toolbar_->SetGridSize(designer_->GridSize());
  toolbar_->OnGridSize = [this](int pixels) { designer_->SetGridSize(pixels); };
  PlaceDesignForm();
  designer_->OnSelectionChanged = [this](TObject*) { SelectionChanged(); };
  designer_->OnModified = [this](TObject*) { DesignChanged(); };
  designer_->OnPlacingClassChanged = [this](TObject*) {
    palette_->SetChosen(designer_->PlacingClass());
    // The hint on how to place goes once the component is placed.
    if (!designer_->PlacingClass() && !status_->MessageIsError()) ShowMessage("", false);
  };
  // The file commands and the preview work from the designed form too; its
  // editing keys stay the designer's.
  shortcuts_.OnShortcut = [this](TKey key, TShiftState shift) {
    TDesignerCommand command;
    if (!DesignerCommandOfKey(key, shift, command) || IsEditingCommand(command)) return false;
    Execute(command);
    return true;
  };
  shortcuts_.Install(designForm_.get());
  browser_->SetRoot(designForm_.get());
  browser_->OnModified = [this](TObject*) { designer_->Modified(); };
  if (!DesignText(savedText_)) savedText_.clear();
  SelectFormWhenNothing();
  SelectionChanged();
  DesignChanged();
}

TDesignerWindow::~TDesignerWindow() {
  preview_.Close();
  // Nothing reports to this window while its parts go.
  designer_->OnSelectionChanged = nullptr;
  designer_->OnModified = nullptr;
  designer_->OnPlacingClassChanged = nullptr;
  toolbar_->OnGridSize = nullptr;
  browser_->OnModified = nullptr;
  designForm_->OnCloseQuery = nullptr;
  shortcuts_.Uninstall();
  // The browser and the designer watch the designed form; they go before it.
  delete browser_;
  browser_ = nullptr;
  delete designer_;
  designer_ = nullptr;
  designForm_.reset();
}

void TDesignerWindow::BuildParts() {
  toolbar_ = new TDesignerToolbar(this);
  toolbar_->SetParent(this);
  toolbar_->SetAlign(alTop);
  toolbar_->OnCommand = [this](TDesignerCommand command) { Execute(command); };

  palette_ = new TDesignerPalette(this);
  palette_->SetParent(this);
  palette_->SetPages(ComponentPages());
  palette_->SetHeight(palette_->PreferredHeight());
  palette_->SetTop(toolbar_->Height());
  palette_->SetAlign(alTop);
  palette_->OnChoose = [this](const TClassInfo* c) {
    designer_->SetPlacingClass(c);
    ShowMessage(c ? "Click or drag on the form to place a " + c->Name() : "", false);
  };

  status_ = new TDesignerStatusLine(this);
  status_->SetParent(this);
  status_->SetAlign(alBottom);

  browser_ = new TPropertyBrowser(this);
  browser_->SetParent(this);
  browser_->SetAlign(alClient);
}

void TDesignerWindow::PlaceDesignForm() {
  TForm* root = designForm_.get();
  root->SetBounds(Left() + Width() + kWindowGap, Top(), root->Width(), root->Height());
  root->Show();
}

// --- Commands ---

void TDesignerWindow::Execute(TDesignerCommand command) {
  // A value typed into the browser and not yet entered belongs to the
  // design the command saves, replaces or edits.
  browser_->ApplyPendingEdit();
  switch (command) {
    case TDesignerCommand::New:
      NewForm();
      break;
    case TDesignerCommand::Open:
      Open();
      break;
    case TDesignerCommand::Save:
      Save();
      break;
    case TDesignerCommand::SaveAs:
      SaveAs();
      break;
    case TDesignerCommand::Cut:
      designer_->CutSelection();
      break;
    case TDesignerCommand::Copy:
      designer_->CopySelection();
      break;
    case TDesignerCommand::Paste:
      designer_->PasteFromClipboard();
      break;
    case TDesignerCommand::Delete:
      designer_->DeleteSelection();
      break;
    case TDesignerCommand::Undo:
      designer_->Undo();
      break;
    case TDesignerCommand::Redo:
      designer_->Redo();
      break;
    case TDesignerCommand::Preview:
      ShowPreview();
      break;
  }
  // Whatever the command changed, the title, the buttons and the messages
  // follow.
  DesignChanged();
  CheckMessages();
}

bool TDesignerWindow::ConfirmDiscard() {
  if (!document_.Modified()) return true;
  TSaveQuestion::TAnswer answer;
  if (OnAskSave) {
    answer = OnAskSave(document_.DisplayName());
  } else {
    TSaveQuestion question(nullptr);
    answer = question.Ask(document_.DisplayName());
  }
  switch (answer) {
    case TSaveQuestion::TAnswer::Save:
      return Save();
    case TSaveQuestion::TAnswer::Discard:
      return true;
    case TSaveQuestion::TAnswer::Cancel:
      return false;
  }
  return false;
}

bool TDesignerWindow::NewForm() {
  if (!ConfirmDiscard()) return false;
  designer_->NewForm();
  document_.Reset();
  if (!DesignText(savedText_)) savedText_.clear();
  ShowMessage("", false);
  DesignChanged();
  SelectFormWhenNothing();
  SelectionChanged();
  return true;
}

bool TDesignerWindow::Open() {
  if (!ConfirmDiscard()) return false;
  const std::string path = AskForFile(false);
  if (path.empty()) return false;
  return OpenFile(path);
}

bool TDesignerWindow::OpenFile(const std::string& path) {
  try {
    const std::string text = TDesignerDocument::ReadText(path);
    designer_->LoadFormText(text, path);
  } catch (const std::exception& e) {
    ShowMessage(e.what(), true);
    return false;
  }
  document_.SetPath(path);
  if (!DesignText(savedText_)) savedText_.clear();
  ShowMessage("Opened " + path, false);
  DesignChanged();
  SelectFormWhenNothing();
  SelectionChanged();
  return true;
}

bool TDesignerWindow::OpenOrCreate(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return OpenFile(path);
  designer_->NewForm();
  document_.Reset();
  document_.SetPath(path);
  if (!DesignText(savedText_)) savedText_.clear();
  ShowMessage("New form: Save writes " + path, false);
  DesignChanged();
  SelectFormWhenNothing();
  SelectionChanged();
  return true;
}

bool TDesignerWindow::Save() {
  if (document_.Path().empty()) return SaveAs();
  return SaveTo(document_.Path());
}

bool TDesignerWindow::SaveAs() {
  const std::string path = AskForFile(true);
  if (path.empty()) return false;
  return SaveTo(TDesignerDocument::WithExtension(path));
}

bool TDesignerWindow::SaveTo(const std::string& path) {
  std::string text;
  if (!DesignText(text)) return false;
  try {
    TDesignerDocument::WriteText(path, text);
  } catch (const std::exception& e) {
    ShowMessage(e.what(), true);
    return false;
  }
  document_.SetPath(path);
  savedText_ = text;
  ShowMessage("Saved " + path, false);
  DesignChanged();
  return true;
}

bool TDesignerWindow::ShowPreview() {
  if (!preview_.Form()) {
    TForm* root = designForm_.get();
    preview_.SetOrigin(root->Left(), root->Top() + root->Height() + kWindowGap);
  }
  std::string text;
  if (!DesignText(text)) return false;
  if (!preview_.Show(text)) {
    ShowMessage(preview_.LastError(), true);
    return false;
  }
  return true;
}

std::string TDesignerWindow::AskForFile(bool save) {
  if (OnChooseFile) return OnChooseFile(save, document_.Path());
  std::unique_ptr<TOpenDialog> dialog =
      save ? std::make_unique<TSaveDialog>(nullptr) : std::make_unique<TOpenDialog>(nullptr);
  dialog->SetTitle(save ? "Save form as" : "Open form");
  dialog->SetFilter("Form files (*.zfm)|*.zfm|All files (*)|*");
  dialog->SetDefaultExt("zfm");
  // The dialog opens in the current file's folder, with its name filled in.
  if (!document_.Path().empty()) dialog->SetFileName(document_.Path());
  TOpenOptions options;
  options.Include(save ? ofOverwritePrompt : ofFileMustExist);
  dialog->SetOptions(options);
  if (!dialog->Execute()) return {};
  return dialog->FileName();
}

// --- Messages ---

void TDesignerWindow::ShowMessage(const std::string& text, bool isError) {
  status_->SetMessage(text, isError);
}

void TDesignerWindow::CheckMessages() {
  // A message shows once, when it appears; a value taken later clears the
  // browser's and leaves the status line's until something else shows.
  if (browser_->LastError() != shownBrowserError_) {
    shownBrowserError_ = browser_->LastError();
    if (!shownBrowserError_.empty()) ShowMessage(shownBrowserError_, true);
  }
  if (designer_->LastError() != shownDesignerError_) {
    shownDesignerError_ = designer_->LastError();
    if (!shownDesignerError_.empty()) ShowMessage(shownDesignerError_, true);
  }
}

// --- Changes ---

bool TDesignerWindow::DesignText(std::string& text) {
  // A value the writer cannot express (a property set in code outside its
  // names) stops saving and the preview, not the designer.
  try {
    text = designer_->FormText();
    return true;
  } catch (const std::exception& e) {
    ShowMessage(e.what(), true);
    return false;
  }
}

void TDesignerWindow::DesignChanged() {
  // Closing the designed form's window closes the designer (after asking
  // about unsaved changes) rather than leaving it without its form. Reading
  // a form into the root may reset its events, so this is set again here.
  designForm_->OnCloseQuery = [this](TObject*, bool& canClose) {
    canClose = false;
    Close();
  };
  std::string text;
  const bool written = DesignText(text);
  document_.SetModified(!written || text != savedText_);
  UpdateTitle();
  UpdateCommands();
  // A command and the designer both report a change; the views follow once.
  if (!written || text == shownText_) return;
  shownText_ = text;
  // A rename in the browser changes what the status line names.
  UpdateSelectionText();
  browser_->Refresh();
  if (!preview_.Update(text)) ShowMessage(preview_.LastError(), true);
}

void TDesignerWindow::SelectFormWhenNothing() {
  // A form just made or opened shows its own properties in the browser.
  if (designer_->Selection().empty()) designer_->Select(designForm_.get());
}

void TDesignerWindow::SelectionChanged() {
  browser_->SetSelection(designer_->Selection());
  UpdateSelectionText();
  UpdateCommands();
}

void TDesignerWindow::UpdateSelectionText() {
  const std::vector<TComponent*>& selection = designer_->Selection();
  std::string text;
  if (selection.empty()) {
    text = "Nothing selected";
  } else if (selection.size() == 1) {
    TComponent* c = selection.front();
    text = c->Name() + ": " + c->ClassName();
  } else {
    text = std::to_string(selection.size()) + " components";
  }
  status_->SetSelectionText(text);
}

void TDesignerWindow::UpdateTitle() {
  SetCaption(document_.Title());
  status_->SetFileName(document_.Path().empty() ? document_.DisplayName() : document_.Path());
}

void TDesignerWindow::UpdateCommands() {
  toolbar_->SetCommandEnabled(TDesignerCommand::Undo, designer_->CanUndo());
  toolbar_->SetCommandEnabled(TDesignerCommand::Redo, designer_->CanRedo());
  // The form itself cannot be cut, copied or deleted.
  bool parts = false;
  for (TComponent* c : designer_->Selection()) parts |= c != designForm_.get();
  for (TDesignerCommand c : {TDesignerCommand::Cut, TDesignerCommand::Copy, TDesignerCommand::Delete})
    toolbar_->SetCommandEnabled(c, parts);
}

// --- Input ---

void TDesignerWindow::KeyDown(TKey& key, TShiftState shift) {
  TDesignerCommand command;
  if (DesignerCommandOfKey(key, shift, command)) {
    TWinControl* focused = FocusedControl();
    const bool textField = dynamic_cast<TEdit*>(focused) || dynamic_cast<TComboBox*>(focused);
    if (!(textField && IsEditingCommand(command))) {
      key = 0;
      Execute(command);
      return;
    }
  }
  TForm::KeyDown(key, shift);
}

bool TDesignerWindow::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  browser_->ApplyPendingEdit();
  return ConfirmDiscard();
}

}  // namespace zuvovez
