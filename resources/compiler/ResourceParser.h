// The parser and code generator of the resource compiler. Header-only so
// that the compiler program and the tests share one copy without it ever
// becoming part of the library.
//
// A resource file holds one or more text images:
//
//   # comment
//   image LI_RND             (or: cursor HANDCUR 7 2, with the hot spot x y)
//   size 18 9                (width height)
//   colour . clBlack         (a character, then a colour name or $00BBGGRR;
//   colour r clRed            cursors also take transparent and invert)
//   pixels
//   ..................       (height rows of exactly width characters)
//   end
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zuvovez::rc {

// A fault in a resource file; the message is "file:line: problem".
class TResourceError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TParsedImage {
  std::string Name;
  bool Cursor = false;
  int Width = 0;
  int Height = 0;
  int HotX = 0;
  int HotY = 0;
  std::vector<std::int32_t> Pixels;  // TColor values, row by row
  std::string File;
  int Line = 0;
};

// The pixel values of cursor images that are not colours; they match
// kResTransparent and kResInvert of host/graphics/Resources.h.
constexpr std::int32_t kTransparentValue = 0x1FFFFFFF;
constexpr std::int32_t kInvertValue = 0x1FFFFFFE;
constexpr int kCursorSize = 32;
constexpr int kMaxImageSide = 4096;

inline std::string UpperCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The named plain-RGB colours (values $00BBGGRR), matched without regard to case.
inline bool LookUpColour(const std::string& name, std::int32_t& value) {
  static const std::map<std::string, std::int32_t> kNames = {
      {"CLBLACK", 0x000000},  {"CLMAROON", 0x000080},  {"CLGREEN", 0x008000},      {"CLOLIVE", 0x008080},
      {"CLNAVY", 0x800000},   {"CLPURPLE", 0x800080},  {"CLTEAL", 0x808000},       {"CLGRAY", 0x808080},
      {"CLSILVER", 0xC0C0C0}, {"CLRED", 0x0000FF},     {"CLLIME", 0x00FF00},       {"CLYELLOW", 0x00FFFF},
      {"CLBLUE", 0xFF0000},   {"CLFUCHSIA", 0xFF00FF}, {"CLAQUA", 0xFFFF00},       {"CLLTGRAY", 0xC0C0C0},
      {"CLDKGRAY", 0x808080}, {"CLWHITE", 0xFFFFFF},   {"CLMONEYGREEN", 0xC0DCC0}, {"CLSKYBLUE", 0xF0CAA6},
      {"CLCREAM", 0xF0FBFF},  {"CLMEDGRAY", 0xA4A0A0},
  };
  auto it = kNames.find(UpperCase(name));
  if (it == kNames.end()) return false;
  value = it->second;
  return true;
}

namespace detail {

class TLineParser {
 public:
  TLineParser(const std::string& text, const std::string& file) : file_(file) {
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
  }

  std::vector<TParsedImage> Parse() {
    std::vector<TParsedImage> images;
    while (NextDirective()) {
      std::vector<std::string> t = Tokens(current_);
      if (t[0] != "image" && t[0] != "cursor") Fail("expected 'image' or 'cursor', found '" + t[0] + "'");
      images.push_back(ParseImage(t));
    }
    return images;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, int line = -1) const {
    throw TResourceError(file_ + ":" + std::to_string(line < 0 ? lineNo_ : line) + ": " + what);
  }

  // Blank means no word at all, so the characters are the ones Tokens
  // skips: a line of only \r, \v or \f is blank, not an empty directive.
  static bool IsBlankOrComment(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t\r\n\v\f");
    return i == std::string::npos || s[i] == '#';
  }

  // Moves to the next line that is neither blank nor a comment.
  bool NextDirective() {
    while (next_ < lines_.size()) {
      lineNo_ = static_cast<int>(next_) + 1;
      current_ = lines_[next_++];
      if (!IsBlankOrComment(current_)) return true;
    }
    lineNo_ = static_cast<int>(lines_.size());
    return false;
  }

  // Whitespace-separated words up to a word starting with '#'.
  static std::vector<std::string> Tokens(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) {
      if (w[0] == '#') break;
      out.push_back(w);
    }
    return out;
  }

  int Number(const std::string& s, const char* what) const {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) {
      Fail(std::string("bad ") + what + " '" + s + "'");
    }
    return std::stoi(s);
  }

  TParsedImage ParseImage(const std::vector<std::string>& head) {
    TParsedImage img;
    img.File = file_;
    img.Line = lineNo_;
    img.Cursor = head[0] == "cursor";
    const std::size_t want = img.Cursor ? 4 : 2;
    if (head.size() != want) {
      Fail(img.Cursor ? "expected 'cursor NAME HOTX HOTY'" : "expected 'image NAME'");
    }
    img.Name = head[1];
    if (img.Name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
        std::string::npos) {
      Fail("bad resource name '" + img.Name + "' (letters, digits and _ only)");
    }
    if (img.Cursor) {
      img.HotX = Number(head[2], "hot spot x");
      img.HotY = Number(head[3], "hot spot y");
    }

    std::map<char, std::int32_t> colours;
    bool haveSize = false;
    for (;;) {
      if (!NextDirective()) Fail("missing 'pixels' and 'end' of " + img.Name);
      std::vector<std::string> t = Tokens(current_);
      if (t[0] == "size") {
        if (t.size() != 3) Fail("expected 'size WIDTH HEIGHT'");
        img.Width = Number(t[1], "width");
        img.Height = Number(t[2], "height");
        if (img.Width < 1 || img.Height < 1 || img.Width > kMaxImageSide || img.Height > kMaxImageSide) {
          Fail("bad size " + t[1] + " x " + t[2]);
        }
        if (img.Cursor && (img.Width != kCursorSize || img.Height != kCursorSize)) {
          Fail("a cursor is 32 x 32, not " + t[1] + " x " + t[2]);
        }
        haveSize = true;
      } else if (t[0] == "colour") {
        ParseColour(img, colours);
      } else if (t[0] == "pixels") {
        if (!haveSize) Fail("'pixels' before 'size'");
        break;
      } else if (t[0] == "end" || t[0] == "image" || t[0] == "cursor") {
        Fail("'" + t[0] + "' before 'pixels'");
      } else {
        Fail("unknown keyword '" + t[0] + "'");
      }
    }
    if (img.Cursor && (img.HotX >= img.Width || img.HotY >= img.Height)) {
      Fail("hot spot " + std::to_string(img.HotX) + "," + std::to_string(img.HotY) + " outside the cursor",
           img.Line);
    }

    // Rows are taken literally: a pixel character may be '#'.
    img.Pixels.reserve(static_cast<std::size_t>(img.Width) * img.Height);
    for (int row = 0; row < img.Height; ++row) {
      if (next_ >= lines_.size()) {
        lineNo_ = static_cast<int>(lines_.size());
        Fail("expected " + std::to_string(img.Height) + " rows, found " + std::to_string(row) +
             " (missing end)");
      }
      lineNo_ = static_cast<int>(next_) + 1;
      const std::string& r = lines_[next_++];
      // "end" ends the rows early unless it is a valid row of this image.
      const bool validRow = static_cast<int>(r.size()) == img.Width &&
                            std::all_of(r.begin(), r.end(), [&](char ch) { return colours.count(ch) != 0; });
      if (!validRow && Tokens(r) == std::vector<std::string>{"end"}) {
        Fail("expected " + std::to_string(img.Height) + " rows, found " + std::to_string(row));
      }
      if (static_cast<int>(r.size()) != img.Width) {
        Fail("row " + std::to_string(row + 1) + " has " + std::to_string(r.size()) +
             " characters, expected " + std::to_string(img.Width));
      }
      for (int x = 0; x < img.Width; ++x) {
        auto it = colours.find(r[x]);
        if (it == colours.end()) {
          Fail(std::string("undefined colour character '") + r[x] + "' in row " + std::to_string(row + 1) +
               " column " + std::to_string(x + 1));
        }
        img.Pixels.push_back(it->second);
      }
    }
    if (!NextDirective()) Fail("missing end of " + img.Name);
    if (Tokens(current_) != std::vector<std::string>{"end"}) {
      Fail("expected 'end' after " + std::to_string(img.Height) + " rows, found '" + current_ + "'");
    }
    return img;
  }

  void ParseColour(const TParsedImage& img, std::map<char, std::int32_t>& colours) {
    // "colour C VALUE": the character is taken as it stands, so '#' is allowed.
    std::size_t i = current_.find("colour") + 6;
    if (i >= current_.size() || (current_[i] != ' ' && current_[i] != '\t'))
      Fail("expected 'colour C VALUE'");
    i = current_.find_first_not_of(" \t", i);
    if (i == std::string::npos || i + 1 >= current_.size() ||
        (current_[i + 1] != ' ' && current_[i + 1] != '\t')) {
      Fail("expected 'colour C VALUE' with a single character C");
    }
    const char c = current_[i];
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) {
      Fail("colour character must be a printable ASCII character");
    }
    std::vector<std::string> rest = Tokens(current_.substr(i + 1));
    if (rest.size() != 1) Fail("expected 'colour C VALUE'");
    const std::string& v = rest[0];
    std::int32_t value = 0;
    if (v == "transparent" || v == "invert") {
      if (!img.Cursor) Fail("'" + v + "' is only for cursors");
      value = v == "transparent" ? kTransparentValue : kInvertValue;
    } else if (v[0] == '$') {
      if (v.size() < 2 || v.size() > 9 ||
          v.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        Fail("bad colour '" + v + "'");
      }
      const std::uint32_t u = static_cast<std::uint32_t>(std::stoul(v.substr(1), nullptr, 16));
      if (u > 0xFFFFFF) Fail("colour '" + v + "' is not a plain RGB value $00BBGGRR");
      value = static_cast<std::int32_t>(u);
    } else if (!LookUpColour(v, value)) {
      Fail("unknown colour '" + v + "'");
    }
    if (img.Cursor && value != 0 && value != 0xFFFFFF && value != kTransparentValue &&
        value != kInvertValue) {
      Fail("cursor pixels are clBlack, clWhite, transparent or invert, not '" + v + "'");
    }
    if (!colours.emplace(c, value).second) Fail(std::string("colour character '") + c + "' defined twice");
  }

  std::string file_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  int lineNo_ = 0;
  std::string current_;
};

}  // namespace detail

// Parses one resource file's text; file names the file in error messages.
inline std::vector<TParsedImage> ParseResourceText(const std::string& text, const std::string& file) {
  return detail::TLineParser(text, file).Parse();
}

// Sorts the images by upper-case name (the order in which the library
// searches them) and rejects names that differ only in case.
inline void SortAndCheckNames(std::vector<TParsedImage>& images) {
  std::stable_sort(images.begin(), images.end(), [](const TParsedImage& a, const TParsedImage& b) {
    return UpperCase(a.Name) < UpperCase(b.Name);
  });
  for (std::size_t i = 1; i < images.size(); ++i) {
    if (UpperCase(images[i].Name) == UpperCase(images[i - 1].Name)) {
      const TParsedImage& a = images[i - 1];
      const TParsedImage& b = images[i];
      throw TResourceError(b.File + ":" + std::to_string(b.Line) + ": duplicate resource name '" + b.Name +
                           "' (already defined as '" + a.Name + "' at " + a.File + ":" +
                           std::to_string(a.Line) + ")");
    }
  }
}

// The C++ source of the resource table; images must be sorted.
inline std::string GenerateTable(const std::vector<TParsedImage>& images) {
  std::ostringstream out;
  out << "// Generated by the resource compiler from resources/**/*.zyimg. Do not edit.\n"
      << "#include \"zuvovez/host/graphics/Resources.h\"\n\nnamespace zuvovez {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < images.size(); ++i) {
    const TParsedImage& img = images[i];
    out << "// " << img.Name << " (" << img.File << ":" << img.Line << ")\n";
    out << "const TColor kPixels" << i << "[] = {";
    for (std::size_t p = 0; p < img.Pixels.size(); ++p) {
      out << (p % 12 == 0 ? "\n   " : "") << " 0x" << std::hex << img.Pixels[p] << std::dec << ",";
    }
    out << "\n};\n\n";
  }
  out << "const TResourceImage kResources[] = {\n";
  for (std::size_t i = 0; i < images.size(); ++i) {
    const TParsedImage& img = images[i];
    out << "    {\"" << img.Name << "\", TResourceKind::" << (img.Cursor ? "Cursor" : "Bitmap") << ", "
        << img.Width << ", " << img.Height << ", kPixels" << i << ", " << img.HotX << ", " << img.HotY
        << "},\n";
  }
  if (images.empty()) out << "    {\"\", TResourceKind::Bitmap, 0, 0, nullptr, 0, 0},\n";
  out << "};\n\n}  // namespace\n\nstd::span<const TResourceImage> BuiltinResources() {\n"
      << "  return std::span<const TResourceImage>(kResources, " << images.size() << ");\n}\n\n"
      << "}  // namespace zuvovez\n";
  return out.str();
}

}  // namespace zuvovez::rc
