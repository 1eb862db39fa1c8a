// String run-time routines: Format and StrFmt with the classic format
// specifiers, integer conversion, case-insensitive comparison, case mapping
// and trimming.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zuvovez {

// One argument of Format. Integers, floating-point values, strings and
// pointers are told apart so that a specifier that does not fit its argument
// is reported instead of printing garbage.
struct TFormatArg {
  enum class Kind { Int, UInt, Float, String, Pointer };
  Kind kind = Kind::Int;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  long double f = 0;
  std::string_view s;
  const void* p = nullptr;

  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      TFormatArg(T v) {  // NOLINT: implicit by design
    if constexpr (std::is_signed_v<T>) {
      kind = Kind::Int;
      i = v;
    } else {
      kind = Kind::UInt;
      u = v;
    }
  }
  template <typename T>
  requires std::is_enum_v<T> TFormatArg(T v)
      : TFormatArg(static_cast<std::underlying_type_t<T>>(v)) {}    // NOLINT
  TFormatArg(bool v) : kind(Kind::Int), i(v ? 1 : 0) {}             // NOLINT
  TFormatArg(float v) : kind(Kind::Float), f(v) {}                  // NOLINT
  TFormatArg(double v) : kind(Kind::Float), f(v) {}                 // NOLINT
  TFormatArg(long double v) : kind(Kind::Float), f(v) {}            // NOLINT
  TFormatArg(const std::string& v) : kind(Kind::String), s(v) {}    // NOLINT
  TFormatArg(std::string_view v) : kind(Kind::String), s(v) {}      // NOLINT
  TFormatArg(const char* v) : kind(Kind::String), s(v ? v : "") {}  // NOLINT
  TFormatArg(char v) = delete;  // a char is ambiguous (text or number): pass std::string(1, c) or int
  TFormatArg(const void* v) : kind(Kind::Pointer), p(v) {}  // NOLINT
};

// Formats with the classic specifiers: %[index:][-][width][.prec]type, where
// width and prec may be * (taken from the arguments) and type is one of
//   d  signed decimal; prec = minimum digits, zeros in front, the sign before
//      them ("%.2d" of 7 is "07", "%0.3d" of -5 is "-005");
//   u  unsigned decimal; x hexadecimal (upper case), prec as for d;
//   e  scientific ("1.2345000000000E+003", prec = significant digits, 15);
//   f  fixed (prec decimals, 2 by default); g general (shortest of e and f,
//      prec significant digits, 15); n fixed with thousands separators;
//   m  money: as n with the currency symbol "$" in front;
//   s  string (prec = maximum characters); p pointer (16 hex digits);
//   %% a percent sign.
// The width pads with spaces on the left, or on the right after "-"; a
// leading 0 in the width is just a digit, as in the classic routine. A bad
// specifier, a missing argument or an argument of the wrong kind raises
// EConvertError naming the format.
std::string FormatArgs(std::string_view format, const std::vector<TFormatArg>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatArgs(format, std::vector<TFormatArg>{TFormatArg(args)...});
}

// Format into a character buffer of `size` bytes, cut to fit and always
// terminated; returns buffer. A null buffer or size 0 writes nothing.
template <typename... Args>
char* StrFmt(char* buffer, std::size_t size, std::string_view format, const Args&... args) {
  std::string s = Format(format, args...);
  if (buffer && size > 0) {
    std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
    s.copy(buffer, n);
    buffer[n] = '\0';
  }
  return buffer;
}

// Integers and text.
std::string IntToStr(std::int64_t value);
std::string IntToHex(std::int64_t value, int digits);
// Decimal with an optional sign, or hexadecimal with a "$" or "0x" prefix;
// spaces before the number are allowed. Anything else, or a value outside
// the int range, raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int defaultValue);
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, std::int64_t& value);

// Comparison without regard to case of the ASCII letters: < 0, 0 or > 0.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
int CompareStr(std::string_view a, std::string_view b);

// The candidate closest to word without regard to case, for "did you mean"
// hints: the fewest letters inserted, removed, replaced or swapped with a
// neighbour, and at most max(1, length of word / 4) such edits, so that a
// guess is only offered when it is likely the intended name. Words of
// fewer than three letters get no guess. Empty when nothing is that close;
// of equally close candidates the first wins.
std::string NearestName(std::string_view word, const std::vector<std::string_view>& candidates);

// ASCII case mapping.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
char UpCase(char c);
// Case mapping of UTF-8 text: ASCII and the Latin-1 letters (U+00C0..U+00FE
// and U+00FF/U+0178); other characters and invalid bytes are kept as they are.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
int AnsiCompareText(std::string_view a, std::string_view b);

// Removal of spaces and control characters (codes up to 32) at either end.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

}  // namespace zuvovez
