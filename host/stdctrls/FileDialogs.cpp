#include "zuvovez/host/stdctrls/FileDialogs.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <system_error>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/ListBox.h"

namespace fs = std::filesystem;

namespace zuvovez {

const TEnumInfo& OpenOptionInfo() {
  static const TEnumInfo info("TOpenOption", {"ofOverwritePrompt", "ofFileMustExist", "ofForceShowHidden"});
  return info;
}

namespace {

const bool kRegistered = [] {
  using D = TOpenDialog;
  Publish<D>("TOpenDialog", "TComponent")
      .String("DefaultExt", &D::DefaultExt, &D::SetDefaultExt)
      .String("FileName", &D::FileName, &D::SetFileName)
      .String("Filter", &D::Filter, &D::SetFilter)
      .Int("FilterIndex", &D::FilterIndex, &D::SetFilterIndex, 1)
      .String("InitialDir", &D::InitialDir, &D::SetInitialDir)
      .Set("Options", &D::Options, &D::SetOptions, TOpenOptions{}, OpenOptionInfo())
      .String("Title", &D::Title, &D::SetTitle)
      .Event("OnShow", &D::OnShow);
  Publish<TSaveDialog>("TSaveDialog", "TOpenDialog")
      .Republish({{"Options", static_cast<std::int64_t>(TOpenOptions{ofOverwritePrompt}.Mask())}});
  return true;
}();

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Whether name matches a pattern of * (any run) and ? (any one byte),
// ignoring ASCII case. The last * is the only point to come back to, so
// the cost stays linear in the name for each star.
bool Matches(const std::string& name, const std::string& pattern) {
  std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(separator, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The filter's pairs of description and patterns; a description without
// patterns is left out.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (filter.empty()) return pairs;
  const std::vector<std::string> parts = Split(filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// An absolute, normal path without a trailing separator.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) p = path;
  p = p.lexically_normal();
  if (p.has_parent_path() && p.filename().empty() && p != p.root_path()) p = p.parent_path();
  return p;
}

std::string Quoted(const std::string& s) {
  return "\u201C" + s + "\u201D";
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

TOpenDialog::~TOpenDialog() {
  // The form belongs to Execute, further up the stack: ending its modal
  // loop lets Execute free it and return without touching this object.
  if (form_) form_->SetModalResult(mrCancel);
}

TSaveDialog::TSaveDialog(TComponent* owner) : TOpenDialog(owner) {
  SetOptions(TOpenOptions{ofOverwritePrompt});
}

// --- Setters -----------------------------------------------------------------------------

void TOpenDialog::SetDefaultExt(const std::string& value) {
  defaultExt_ = (!value.empty() && value[0] == '.') ? value.substr(1) : value;
}

std::string TOpenDialog::Message() const {
  return message_ ? message_->Caption() : std::string();
}

// --- Running -----------------------------------------------------------------------------

bool TOpenDialog::Execute() {
  if (form_) return false;
  // The form and everything on it go when Execute returns, however it
  // ends: first the form, while the parts' handlers still find their
  // parts, then the pointers to them. A handler may have freed the form
  // (deleted or released it) or this dialog while the loop ran; neither
  // is touched again then.
  struct TRun {
    TOpenDialog& d;
    std::unique_ptr<TForm> form;
    TComponentRef<TOpenDialog> self{&d};
    TComponentRef<TForm> formRef{form.get()};
    ~TRun() {
      if (formRef)
        form.reset();
      else
        form.release();
      if (!self) return;
      d.form_ = nullptr;
      d.folderEdit_ = d.nameEdit_ = nullptr;
      d.list_ = nullptr;
      d.filterCombo_ = nullptr;
      d.message_ = nullptr;
      d.okButton_ = d.cancelButton_ = nullptr;
      d.entries_.clear();
    }
  } run{*this, std::make_unique<TForm>(nullptr)};
  form_ = run.form.get();
  typedPattern_.clear();
  replacing_.clear();
  shown_ = false;
  BuildForm();

  // Where to start: InitialDir, else the folder of FileName, else the
  // current folder; the name part of FileName fills the name field.
  std::error_code ec;
  folder_.clear();
  fs::path start = initialDir_;
  const fs::path file = fileName_;
  if (start.empty() && file.has_parent_path()) start = file.parent_path();
  if (start.empty()) start = fs::current_path(ec);
  nameEdit_->SetText(file.filename().string());
  ShowFolder(start);
  if (folder_.empty()) {
    // A start that is no folder: the current folder, with the message.
    const std::string why = Message();
    ShowFolder(fs::current_path(ec));
    if (folder_.empty()) ShowFolder(fs::path("/"));
    ShowMessage(why);
  }

  form_->OnActivate = [this](TObject*) {
    if (shown_) return;
    shown_ = true;
    if (OnShow) OnShow(this);
  };
  const TModalResult result = run.form->ShowModal();
  if (!run.self || !run.formRef || result != mrOk) return false;
  if (filterCombo_->ItemIndex() >= 0) filterIndex_ = filterCombo_->ItemIndex() + 1;
  return true;
}

void TOpenDialog::BuildForm() {
  TForm* f = form_;
  f->SetCaption(!title_.empty() ? title_ : IsSave() ? "Save As" : "Open");
  f->SetClientWidth(440);
  f->SetClientHeight(330);
  // Over the active form's middle, or the screen's, and kept on the
  // screen so that its buttons can be reached. The sums are 64-bit: a
  // form's bounds can be anything.
  TForm* over = Screen()->ActiveForm();
  const TRect area = over ? over->BoundsRect() : TRect(0, 0, Screen()->Width(), Screen()->Height());
  const auto place = [](std::int64_t lo, std::int64_t extent, std::int64_t size, std::int64_t screen) {
    const std::int64_t v = std::min(lo + (extent - size) / 2, screen - size);
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
  };
  f->SetLeft(place(area.Left, area.Width(), f->Width(), Screen()->Width()));
  f->SetTop(place(area.Top, area.Height(), f->Height(), Screen()->Height()));

  auto label = [f](const char* name, const std::string& caption, int left, int top, TWinControl* focus) {
    auto* l = new TLabel(f);
    l->SetName(name);
    l->SetParent(f);
    l->SetCaption(caption);
    l->SetLeft(left);
    l->SetTop(top);
    l->SetFocusControl(focus);
    return l;
  };

  folderEdit_ = new TEdit(f);
  folderEdit_->SetName("FolderEdit");
  folderEdit_->SetParent(f);
  folderEdit_->SetBounds(100, 10, 330, 21);
  label("FolderLabel", "&Folder:", 10, 13, folderEdit_);

  list_ = new TListBox(f);
  list_->SetName("FileList");
  list_->SetParent(f);
  list_->SetBounds(10, 40, 420, 180);
  list_->OnClick = [this](TObject*) {
    // A file chosen in the list is the name to confirm.
    const int i = list_->ItemIndex();
    if (i >= 0 && !entries_[i].Folder) nameEdit_->SetText(entries_[i].Name);
  };
  list_->OnDblClick = [this](TObject*) { OpenEntry(list_->ItemIndex()); };
  list_->OnKeyDown = [this](TObject*, TKey& key, TShiftState) {
    if (key != VK_BACK) return;
    key = 0;
    GoUp();
  };

  nameEdit_ = new TEdit(f);
  nameEdit_->SetName("FileNameEdit");
  nameEdit_->SetParent(f);
  nameEdit_->SetBounds(100, 230, 230, 21);
  label("FileNameLabel", "File &name:", 10, 233, nameEdit_);

  filterCombo_ = new TComboBox(f);
  filterCombo_->SetName("FilterCombo");
  filterCombo_->SetParent(f);
  filterCombo_->SetBounds(100, 260, 230, 21);
  std::vector<std::string> descriptions;
  for (const auto& [description, patterns] : FilterPairs(filter_)) descriptions.push_back(description);
  filterCombo_->SetItems(descriptions);
  filterCombo_->SetEnabled(!descriptions.empty());
  const int index = filterIndex_ - 1;
  filterCombo_->SetItemIndex(index >= 0 && index < filterCombo_->Count() ? index : 0);
  filterCombo_->OnChange = [this](TObject*) {
    typedPattern_.clear();
    ShowFolder(folder_);
  };
  label("FilterLabel", "Files of &type:", 10, 263, filterCombo_);

  message_ = label("MessageLabel", "", 10, 292, nullptr);
  message_->SetAutoSize(false);
  message_->SetBounds(10, 292, 420, 30);
  message_->SetWordWrap(true);
  message_->SetShowAccelChar(false);
  message_->Font()->SetColor(clMaroon);

  okButton_ = new TButton(f);
  okButton_->SetName("OkButton");
  okButton_->SetParent(f);
  okButton_->SetCaption(IsSave() ? "&Save" : "&Open");
  okButton_->SetBounds(345, 228, 85, 25);
  okButton_->SetDefault(true);
  okButton_->OnClick = [this](TObject*) { Confirm(); };

  cancelButton_ = new TButton(f);
  cancelButton_->SetName("CancelButton");
  cancelButton_->SetParent(f);
  cancelButton_->SetCaption("Cancel");
  cancelButton_->SetBounds(345, 258, 85, 25);
  cancelButton_->SetCancel(true);
  cancelButton_->SetModalResult(mrCancel);

  // Tab goes folder line, list, name, filter, OK, Cancel; the name field
  // has the focus first.
  folderEdit_->SetTabOrder(0);
  list_->SetTabOrder(1);
  nameEdit_->SetTabOrder(2);
  filterCombo_->SetTabOrder(3);
  okButton_->SetTabOrder(4);
  cancelButton_->SetTabOrder(5);
  f->SetActiveControl(nameEdit_);
}

bool TOpenDialog::ShowFolder(const fs::path& folder) {
  const fs::path target = Normal(folder);
  std::error_code ec;
  std::string error;
  if (!fs::is_directory(target, ec)) {
    error = "There is no folder " + Quoted(target.string()) + ".";
  } else if (!FillList(target, error)) {
    // The folder exists but cannot be read: with nothing shown yet it is
    // shown empty, so that ".." still leads out.
    if (folder_.empty()) {
      folder_ = target.string();
      folderEdit_->SetText(folder_);
    }
  } else {
    folder_ = target.string();
    folderEdit_->SetText(folder_);
    ShowMessage("");
    return true;
  }
  ShowMessage(error);
  return false;
}

std::vector<std::string> TOpenDialog::Patterns() const {
  std::vector<std::string> patterns;
  std::string source = typedPattern_;
  if (source.empty()) {
    const auto pairs = FilterPairs(filter_);
    const int index = filterCombo_ ? filterCombo_->ItemIndex() : -1;
    if (index >= 0 && index < static_cast<int>(pairs.size())) source = pairs[index].second;
  }
  for (const std::string& p : Split(source, ';'))
    if (!Trim(p).empty()) patterns.push_back(Trim(p));
  if (patterns.empty()) patterns.push_back("*");
  return patterns;
}

bool TOpenDialog::FillList(const fs::path& folder, std::string& error) {
  std::vector<TEntry> folders, files;
  const std::vector<std::string> patterns = Patterns();
  const bool hidden = options_.Contains(ofForceShowHidden);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // Entries that cannot be examined are left out; a folder that cannot be
  // read at all, or fails on the way, is reported.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || (!hidden && name[0] == '.')) continue;
    std::error_code entryError;
    if (it->is_directory(entryError)) {
      folders.push_back({name, true});
    } else if (std::any_of(patterns.begin(), patterns.end(),
                           [&](const std::string& p) { return Matches(name, p); })) {
      files.push_back({name, false});
    }
  }
  const bool readable = !ec;
  if (!readable) {
    error = "The folder " + Quoted(folder.string()) + " cannot be read: " + ec.message() + ".";
    // The folder shown before stays as it was listed.
    if (!folder_.empty()) return false;
    folders.clear();
    files.clear();
  }
  auto byName = [](const TEntry& a, const TEntry& b) { return LessIgnoringCase(a.Name, b.Name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  entries_.clear();
  if (folder.has_parent_path() && folder != folder.root_path()) entries_.push_back({"..", true});
  entries_.insert(entries_.end(), folders.begin(), folders.end());
  entries_.insert(entries_.end(), files.begin(), files.end());
  std::vector<std::string> items;
  items.reserve(entries_.size());
  for (const TEntry& e : entries_) items.push_back(e.Folder && e.Name != ".." ? e.Name + "/" : e.Name);
  list_->SetItemIndex(-1);
  list_->SetItems(items);
  list_->SetTopIndex(0);
  return readable;
}

void TOpenDialog::OpenEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  const TEntry entry = entries_[index];
  if (entry.Name == "..") {
    GoUp();
  } else if (entry.Folder) {
    ShowFolder(fs::path(folder_) / entry.Name);
  } else {
    nameEdit_->SetText(entry.Name);
    Choose(fs::path(folder_) / entry.Name);
  }
}

void TOpenDialog::GoUp() {
  const fs::path here(folder_);
  if (here.has_parent_path() && here != here.root_path()) ShowFolder(here.parent_path());
}

void TOpenDialog::Confirm() {
  TWinControl* active = form_->ActiveControl();
  if (active == folderEdit_) {
    ShowFolder(Resolve(Trim(folderEdit_->Text())));
    return;
  }
  if (active == list_ && list_->ItemIndex() >= 0) {
    OpenEntry(list_->ItemIndex());
    return;
  }
  const std::string typed = Trim(nameEdit_->Text());
  if (typed.empty()) {
    ShowMessage("Choose a file or type its name.");
    return;
  }
  if (typed.find_first_of("*?") != std::string::npos) {
    // A pattern lists what matches it, in place of the filter's.
    typedPattern_ = typed;
    ShowFolder(folder_);
    return;
  }
  const fs::path path = Resolve(typed);
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    if (ShowFolder(path)) nameEdit_->SetText("");
    return;
  }
  Choose(path);
}

void TOpenDialog::Choose(fs::path path) {
  path = Normal(path);
  std::error_code ec;
  // A name without an extension gets DefaultExt, unless an open dialog
  // finds a file of that very name.
  if (!defaultExt_.empty() && !path.has_extension() && (IsSave() || !fs::is_regular_file(path, ec)))
    path += "." + defaultExt_;
  const std::string name = path.filename().string();
  if (!fs::is_directory(path.parent_path(), ec)) {
    ShowMessage("There is no folder " + Quoted(path.parent_path().string()) + ".");
    return;
  }
  const fs::file_status status = fs::status(path, ec);
  const bool exists = fs::exists(status);
  if (exists && fs::is_directory(status)) {
    ShowFolder(path);
    return;
  }
  if (options_.Contains(ofFileMustExist) && !exists) {
    ShowMessage(Quoted(name) + " was not found. Check the name and try again.");
    return;
  }
  if (IsSave() && options_.Contains(ofOverwritePrompt) && exists && replacing_ != path.string()) {
    ShowMessage(Quoted(name) + " already exists. Press Save again to replace it.");
    replacing_ = path.string();
    return;
  }
  fileName_ = path.string();
  form_->SetModalResult(mrOk);
}

void TOpenDialog::ShowMessage(const std::string& text) {
  if (message_) message_->SetCaption(text);
  // Anything else that happens asks again before a file is replaced.
  replacing_.clear();
}

fs::path TOpenDialog::Resolve(const std::string& typed) const {
  const fs::path p(typed);
  if (p.is_absolute() || folder_.empty()) return p;
  return fs::path(folder_) / p;
}

}  // namespace zuvovez
