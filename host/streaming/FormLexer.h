// Tokens of the text form format: identifiers, integers ($hex too), floats,
// strings ('..' with '' for a quote and #nn character codes, adjacent pieces
// joined), binary blocks {hex}, and single-character symbols. Every token
// carries its line and column (1-based) for error messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

// A read error that already names file, line and column. Code that wraps
// other exceptions with a position passes these on unchanged.
class EFormReadError : public EReadError {
  using EReadError::EReadError;
};

enum class TTokenKind { Eof, Ident, Integer, Float, String, Binary, Symbol };

struct TTextPos {
  int Line = 1;
  int Column = 1;
};

struct TToken {
  TTokenKind Kind = TTokenKind::Eof;
  TTextPos Pos;
  std::string Text;  // Ident: the name; String: the decoded UTF-8 text; Symbol: the character
  std::int64_t Int = 0;
  double Float = 0.0;
  std::vector<std::uint8_t> Bytes;  // Binary
};

struct TLexerLimits {
  std::size_t MaxStringLength = std::size_t{1} << 24;
  std::size_t MaxBinaryLength = std::size_t{1} << 26;
};

class TFormLexer {
 public:
  // Errors are thrown as EReadError "<fileName>:<line>:<column>: <problem>".
  TFormLexer(std::string_view text, std::string fileName, TLexerLimits limits = {});

  const TToken& Peek();  // the next token, not consumed
  TToken Next();         // consumes it
  const std::string& FileName() const { return fileName_; }
  [[noreturn]] void Fail(TTextPos pos, const std::string& problem) const;

 private:
  TToken Scan();
  void SkipSpace();
  void ScanNumber(TToken& t);
  void ScanString(TToken& t);
  void ScanBinary(TToken& t);
  char Cur() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  char At(std::size_t offset) const { return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0'; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  void Advance();
  TTextPos Here() const { return {line_, column_}; }

  std::string_view text_;
  std::string fileName_;
  TLexerLimits limits_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  bool hasPeek_ = false;
  TToken peek_;
};

}  // namespace zuvovez
