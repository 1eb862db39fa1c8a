/*
 * Keeps the path and modified flag that make up the window title, and moves form text to and from
 * disk. The file functions are static and leave that state alone, so the caller updates path and
 * flag after a load or save.
 */
#include "tools/designer/DesignerDocument.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

// --- Setters ---

void TDesignerDocument::Reset() {
  path_.clear();
  modified_ = false;
}

std::string TDesignerDocument::DisplayName() const {
  if (path_.empty()) return kUntitled;
  return std::filesystem::path(path_).filename().string();
}

std::string TDesignerDocument::Title() const {
  return DisplayName() + (modified_ ? "*" : "") + " - Zuvovez designer";
}

// --- Files ---

std::string TDesignerDocument::ReadText(const std::string& path) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems, so it is refused first. A missing
  // path gives false here and fails at the open below.
  if (std::filesystem::is_directory(path, ec))
    throw EFileError("Cannot open form file \"" + path + "\": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFileError("Cannot open form file \"" + path + "\": " + std::strerror(errno));
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw EFileError("Cannot read form file \"" + path + "\"");
  return ss.str();
}

void TDesignerDocument::WriteText(const std::string& path, const std::string& text) {
  // Being in the same folder keeps the rename on one file system. The inner block closes the
  // stream before that rename.
  const std::string temp = path + ".saving";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw EFileError("Cannot write form file \"" + path + "\": " + std::strerror(errno));
    out << text;
    // Buffered data may fail only when flushed, so the check comes after it.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw EFileError("Cannot write form file \"" + path + "\"");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw EFileError("Cannot write form file \"" + path + "\": " + ec.message());
  }
}

std::string TDesignerDocument::WithExtension(const std::string& path) {
  // "panel" becomes "panel.zfm"; "panel.txt" stays.
  if (path.empty() || std::filesystem::path(path).has_extension()) return path;
  return path + kExtension;
}

}  // namespace zuvovez
