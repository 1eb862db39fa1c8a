// TDesignerDocument: the file the designer edits. It knows the file's path
// (empty for a form not saved yet), whether the form changed since it was
// opened or saved, and what the window title says about both; it reads and
// writes the form text. Paths come from the user (a dialog or the command
// line) and are only ever opened as files.
#pragma once

#include <string>

namespace zuvovez {

class TDesignerDocument {
 public:
  // The name a form carries until it is saved.
  static constexpr const char* kUntitled = "untitled.zfm";
  // The extension a saved form gets when its name has none.
  static constexpr const char* kExtension = ".zfm";

  // --- Setters ------------------------------------------------------------------
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& value) { path_ = value; }
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  // Forgets the path and the changes: a new form.
  void Reset();

  // The file name without its folder, or kUntitled.
  std::string DisplayName() const;
  // The window title: "panel.zfm - Zuvovez designer", with "*" after the
  // name while there are unsaved changes.
  std::string Title() const;

  // --- Files --------------------------------------------------------------------
  // The whole file as text; EFileError ("Cannot open form file ...") when
  // it cannot be read.
  static std::string ReadText(const std::string& path);
  // Writes text to path through a temporary file beside it, which then
  // replaces the file, so that a failed write never leaves half a form;
  // EFileError when it cannot be written.
  static void WriteText(const std::string& path, const std::string& text);
  // path with kExtension added when its file name has no extension.
  static std::string WithExtension(const std::string& path);

 private:
  std::string path_;
  bool modified_ = false;
};

}  // namespace zuvovez
