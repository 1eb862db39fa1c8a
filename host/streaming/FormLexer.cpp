/*
 * Turns the text of a form into tokens on demand. Peek and Next share a one-token buffer over
 * Scan, which skips blanks, notes the position and picks a scanner by the first character. Once
 * the constructor has stepped over a byte order mark, text is consumed through Advance, which
 * keeps line and column in step with the offset. Cur and At give '\0' past the end, so the digit
 * loops stop there without a bounds check. Bad input leaves through Fail as an exception; there is
 * no recovery.
 */
#include "zuvovez/host/streaming/FormLexer.h"

#include <charconv>
#include <cmath>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c);
}
// Gives -1 for anything else, including the '\0' that Cur returns at the end, so the hexadecimal
// loops end by themselves.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Printable(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u > 32 && u < 127) return std::string{'\'', c, '\''};
  std::string code(1, '#');
  return code += std::to_string(u);
}

// Expects a code point of at most 0x10FFFF that is no surrogate; ScanString checks both first.
// Example: 0xE9 is below 0x800 and becomes the bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// The text is viewed, not copied, so the caller's buffer must outlive the lexer.
TFormLexer::TFormLexer(std::string_view text, std::string fileName, TLexerLimits limits)
    : text_(text), fileName_(std::move(fileName)), limits_(limits) {
  // A UTF-8 byte order mark is not part of the form.
  if (text_.size() >= 3 && text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

void TFormLexer::Fail(TTextPos pos, const std::string& problem) const {
  throw EFormReadError(fileName_ + ":" + std::to_string(pos.Line) + ":" + std::to_string(pos.Column) + ": " +
                       problem);
}

// The reference is to the buffer itself, which Next moves out of; take what you need from the
// token before reading on.
const TToken& TFormLexer::Peek() {
  if (!hasPeek_) {
    peek_ = Scan();
    hasPeek_ = true;
  }
  return peek_;
}

TToken TFormLexer::Next() {
  if (hasPeek_) {
    hasPeek_ = false;
    return std::move(peek_);
  }
  return Scan();
}

// Columns count characters: the continuation bytes of a UTF-8 sequence do
// not start a new column.
void TFormLexer::Advance() {
  char c = text_[pos_++];
  // Cur is already the character after c. In a CR LF pair the CR passes as an ordinary character
  // and the LF ends the line, so the pair counts once.
  if (c == '\n' || (c == '\r' && Cur() != '\n')) {
    ++line_;
    column_ = 1;
  } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
    ++column_;
  }
}

void TFormLexer::SkipSpace() {
  while (!AtEnd()) {
    auto c = static_cast<unsigned char>(Cur());
    // A zero byte is not taken as space: it stays in place and is reported as an unexpected
    // character.
    if (c == 0 || c > ' ') return;
    Advance();
  }
}

TToken TFormLexer::Scan() {
  SkipSpace();
  TToken t;
  t.Pos = Here();
  if (AtEnd()) return t;
  char c = Cur();
  if (IsIdentStart(c)) {
    t.Kind = TTokenKind::Ident;
    std::size_t start = pos_;
    while (!AtEnd() && IsIdentChar(Cur())) Advance();
    if (pos_ - start > limits_.MaxStringLength) Fail(t.Pos, "identifier too long");
    t.Text.assign(text_.substr(start, pos_ - start));
    return t;
  }
  // A minus belongs to a number only if a digit or '$' follows directly; otherwise it ends as an
  // unexpected character.
  if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(At(1)) || At(1) == '$'))) {
    ScanNumber(t);
    return t;
  }
  if (c == '\'' || c == '#') {
    ScanString(t);
    return t;
  }
  if (c == '{') {
    ScanBinary(t);
    return t;
  }
  switch (c) {
    case ':':
    case '=':
    case '.':
    case ',':
    case '[':
    case ']':
    case '(':
    case ')':
    case '<':
    case '>':
    case '+':
      t.Kind = TTokenKind::Symbol;
      t.Text = std::string(1, c);
      Advance();
      return t;
    default:
      Fail(t.Pos, "unexpected character " + Printable(c));
  }
}

void TFormLexer::ScanNumber(TToken& t) {
  bool negative = false;
  if (Cur() == '-') {
    negative = true;
    Advance();
  }
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (Cur() == '$') {
    Advance();
    if (HexValue(Cur()) < 0) Fail(t.Pos, "invalid hexadecimal number");
    while (HexValue(Cur()) >= 0) {
      // A bit set in the top four would be lost by the shift. The remaining digits are still
      // consumed.
      if (magnitude >> 60) overflow = true;
      magnitude = (magnitude << 4) | static_cast<std::uint64_t>(HexValue(Cur()));
      Advance();
    }
  } else {
    std::size_t start = pos_;
    while (IsDigit(Cur())) {
      auto digit = static_cast<std::uint64_t>(Cur() - '0');
      // Tested before multiplying, as magnitude * 10 + digit fits only up to this bound. Overflow
      // is no error yet: a fraction or exponent may follow, and then the value is read from the
      // text instead.
      if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
      magnitude = magnitude * 10 + digit;
      Advance();
    }
    bool fraction = Cur() == '.' && IsDigit(At(1));
    bool exponent = Cur() == 'e' || Cur() == 'E';
    if (fraction || exponent) {
      if (fraction) {
        Advance();
        while (IsDigit(Cur())) Advance();
      }
      if (Cur() == 'e' || Cur() == 'E') {
        Advance();
        if (Cur() == '+' || Cur() == '-') Advance();
        if (!IsDigit(Cur())) Fail(t.Pos, "invalid number");
        while (IsDigit(Cur())) Advance();
      }
      if (IsIdentChar(Cur())) Fail(t.Pos, "invalid number");
      // The slice starts after the minus sign, which is applied to the converted value below.
      std::string_view digits = text_.substr(start, pos_ - start);
      double value = 0.0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec == std::errc::result_out_of_range || !std::isfinite(value)) Fail(t.Pos, "number out of range");
      if (ec != std::errc() || end != digits.data() + digits.size()) Fail(t.Pos, "invalid number");
      t.Kind = TTokenKind::Float;
      t.Float = negative ? -value : value;
      return;
    }
  }
  if (IsIdentChar(Cur())) Fail(t.Pos, "invalid number");
  // A negative number may reach 2^63, a positive one 2^63 - 1, so $FFFFFFFFFFFFFFFF is refused,
  // not read as -1.
  if (overflow || magnitude > (negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX)))
    Fail(t.Pos, "integer out of range");
  t.Kind = TTokenKind::Integer;
  // Negating in unsigned arithmetic also covers 2^63, which has no positive int64 form and ends as
  // INT64_MIN.
  t.Int = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// 'quoted' pieces and #code pieces follow one another without spaces and
// make one string. Character codes are Unicode code points (UTF-16 surrogate
// pairs written as two codes are joined); the text inside quotes is taken
// byte for byte.
void TFormLexer::ScanString(TToken& t) {
  t.Kind = TTokenKind::String;
  // A high surrogate waiting for its low half; 0 means none is waiting.
  std::uint32_t pendingHigh = 0;
  TTextPos highPos;
  for (;;) {
    if (Cur() == '\'') {
      if (pendingHigh) Fail(highPos, "unpaired surrogate character code");
      TTextPos quotePos = Here();
      Advance();
      for (;;) {
        if (AtEnd() || Cur() == '\n' || Cur() == '\r') Fail(quotePos, "unterminated string");
        if (Cur() == '\'') {
          if (At(1) == '\'') {
            t.Text += '\'';
            Advance();
            Advance();
            continue;
          }
          Advance();
          break;
        }
        t.Text += Cur();
        Advance();
        if (t.Text.size() > limits_.MaxStringLength) Fail(t.Pos, "string too long");
      }
    } else if (Cur() == '#') {
      TTextPos codePos = Here();
      Advance();
      std::uint64_t code = 0;
      bool any = false;
      if (Cur() == '$') {
        Advance();
        while (HexValue(Cur()) >= 0) {
          code = code * 16 + static_cast<std::uint64_t>(HexValue(Cur()));
          // Tested after each digit, so the code cannot overflow however many digits follow.
          if (code > 0x10FFFF) Fail(codePos, "character code out of range");
          any = true;
          Advance();
        }
      } else {
        while (IsDigit(Cur())) {
          code = code * 10 + static_cast<std::uint64_t>(Cur() - '0');
          if (code > 0x10FFFF) Fail(codePos, "character code out of range");
          any = true;
          Advance();
        }
      }
      if (!any) Fail(codePos, "invalid character code");
      auto cp = static_cast<std::uint32_t>(code);
      if (pendingHigh) {
        if (cp < 0xDC00 || cp > 0xDFFF) Fail(highPos, "unpaired surrogate character code");
        // Example: #$D83D#$DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((pendingHigh - 0xD800) << 10) + (cp - 0xDC00);
        pendingHigh = 0;
      } else if (cp >= 0xD800 && cp <= 0xDBFF) {
        pendingHigh = cp;
        highPos = codePos;
        continue;
      } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        Fail(codePos, "unpaired surrogate character code");
      }
      AppendUtf8(t.Text, cp);
      if (t.Text.size() > limits_.MaxStringLength) Fail(t.Pos, "string too long");
    } else {
      break;
    }
  }
  if (pendingHigh) Fail(highPos, "unpaired surrogate character code");
}

void TFormLexer::ScanBinary(TToken& t) {
  t.Kind = TTokenKind::Binary;
  Advance();  // '{'
  // The first digit of a byte, or -1 between bytes. Blanks may stand even between the two digits.
  int high = -1;
  for (;;) {
    SkipSpace();
    if (AtEnd()) Fail(t.Pos, "unterminated binary data");
    char c = Cur();
    if (c == '}') {
      if (high >= 0) Fail(Here(), "odd number of hexadecimal digits in binary data");
      Advance();
      return;
    }
    int v = HexValue(c);
    if (v < 0) Fail(Here(), "invalid character " + Printable(c) + " in binary data");
    Advance();
    if (high < 0) {
      high = v;
    } else {
      if (t.Bytes.size() >= limits_.MaxBinaryLength) Fail(t.Pos, "binary data too long");
      t.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
}

}  // namespace zuvovez
