/*
 * Formats values as text, parses integers, and compares, matches, case-maps and trims strings.
 * FormatArgs walks the format once, draws arguments through a running index and passes each value
 * to the number helpers before padding it. Integer parsing rests on TryStrToInt64, whose failure
 * becomes a false result, a default or an exception depending on the wrapper. Case-insensitive
 * ASCII work folds through UpCase, while the Ansi functions fold through MapUtf8. No state
 * survives a call.
 */
#include "zuvovez/host/core/SysUtils.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

// Being noreturn, this can end a branch that yields no value, as where v stays unset for a
// non-float argument.
[[noreturn]] void FormatError(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string UnsignedDigits(std::uint64_t v, int base) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (v == 0) return "0";
  // Large enough for bases 10 and 16, since the largest 64-bit value has 20 decimal digits; base 2
  // would need up to 64.
  char buf[24];
  int n = 0;
  // Digits come out lowest first, so the loop below reads the buffer backwards.
  while (v) {
    buf[n++] = kDigits[v % static_cast<unsigned>(base)];
    v /= static_cast<unsigned>(base);
  }
  std::string r;
  r.reserve(n);
  while (n) r.push_back(buf[--n]);
  return r;
}

// Digits with at least `prec` characters, zeros in front, sign before them.
std::string IntegerText(bool negative, std::uint64_t magnitude, int base, int prec) {
  std::string digits = UnsignedDigits(magnitude, base);
  // A prec of -1, which FormatArgs uses for "none given", adds no zeros.
  if (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, prec - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string GroupThousands(const std::string& fixed) {
  // fixed is [-]digits[.decimals]
  std::size_t start = fixed[0] == '-' ? 1 : 0;
  std::size_t dot = fixed.find('.');
  if (dot == std::string::npos) dot = fixed.size();
  std::string r = fixed.substr(0, start);
  std::size_t n = dot - start;
  for (std::size_t k = 0; k < n; ++k) {
    // A comma goes before a digit when the count of digits left is a multiple of three: for
    // "1234567.50", n is 7 and commas fall at k = 1 and 4, giving "1,234,567.50".
    if (k > 0 && (n - k) % 3 == 0) r.push_back(',');
    r.push_back(fixed[start + k]);
  }
  r.append(fixed, dot, std::string::npos);
  return r;
}

std::string FixedText(long double v, int prec) {
  char buf[512];
  // Fixed notation below this bound needs about 300 digits before the point, which fits buf with
  // the 18 decimals FormatArgs allows. Larger values switch to an exponent.
  if (std::fabs(v) >= 1e300L) {
    std::snprintf(buf, sizeof buf, "%.*Le", prec, v);
  } else {
    std::snprintf(buf, sizeof buf, "%.*Lf", prec, v);
  }
  return buf;
}

// "d.dddE+ddd" with `digits` significant digits and at least `expDigits`
// exponent digits; a plus sign on positive exponents when `plus`.
std::string ScientificText(long double v, int digits, int expDigits, bool plus, bool stripZeros) {
  if (digits < 1) digits = 1;
  if (digits > 18) digits = 18;
  char buf[128];
  // The precision of %Le counts digits after the point, hence one less than the significant
  // digits.
  std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, v);
  std::string s = buf;
  std::size_t e = s.find('e');
  if (e == std::string::npos) return s;  // inf or nan
  std::string mant = s.substr(0, e);
  // atoi takes the sign and drops leading zeros, so "e+03" becomes 3 and is padded again to
  // expDigits, such as "003".
  int exp = std::atoi(s.c_str() + e + 1);
  // The test for a point keeps the loop from eating a zero that is the whole mantissa: "1.500"
  // becomes "1.5" and "2.000" becomes "2".
  if (stripZeros && mant.find('.') != std::string::npos) {
    while (mant.back() == '0') mant.pop_back();
    if (mant.back() == '.') mant.pop_back();
  }
  std::string es = std::to_string(exp < 0 ? -exp : exp);
  if (static_cast<int>(es.size()) < expDigits) es.insert(0, expDigits - es.size(), '0');
  return mant + "E" + (exp < 0 ? "-" : (plus ? "+" : "")) + es;
}

std::string GeneralText(long double v, int prec) {
  if (prec <= 0 || prec > 18) prec = 15;
  // Negative zero also compares equal to 0 and so loses its sign.
  if (v == 0) return "0";
  if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
  char buf[128];
  // The exponent is read from the printed text so that it includes rounding: 9.9996 at prec 4
  // prints as 1.000e+01, giving exp 1 rather than 0.
  std::snprintf(buf, sizeof buf, "%.*Le", prec - 1, v);
  int exp = std::atoi(std::string(buf).substr(std::string(buf).find('e') + 1).c_str());
  // At prec 15, 0.00001 (exp -5) stays fixed, while 0.000001 becomes "1E-6" and 1e15 becomes
  // "1E15".
  if (exp < -5 || exp >= prec) return ScientificText(v, prec, 0, false, true);
  // The decimals are chosen to give prec significant digits in all: 1234.5 at 15 has exp 3, so 11
  // decimals are printed and the zeros then cut.
  std::snprintf(buf, sizeof buf, "%.*Lf", std::max(0, prec - 1 - exp), v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

std::string FormatArgs(std::string_view format, const std::vector<TFormatArg>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t argIndex = 0;
  std::size_t i = 0;
  const std::size_t n = format.size();
  // Each use advances argIndex, including a * for width or precision. An explicit index moves it
  // for later specifiers too: "%1:s %s" takes arguments 1 and 2.
  auto nextArg = [&]() -> const TFormatArg& {
    if (argIndex >= args.size()) FormatError(format);
    return args[argIndex++];
  };
  // Reads a number or *; returns -1 when there is none.
  auto readNumber = [&]() -> long {
    if (i < n && format[i] == '*') {
      ++i;
      const TFormatArg& a = nextArg();
      // A negative * counts as 0 and does not turn on left alignment; large values are capped at
      // 100000.
      if (a.kind == TFormatArg::Kind::Int)
        return a.i < 0 ? 0 : static_cast<long>(std::min<std::int64_t>(a.i, 100000));
      if (a.kind == TFormatArg::Kind::UInt) return static_cast<long>(std::min<std::uint64_t>(a.u, 100000));
      FormatError(format);
    }
    if (i >= n || format[i] < '0' || format[i] > '9') return -1;
    long v = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      v = v * 10 + (format[i] - '0');
      if (v > 100000) FormatError(format);  // absurd widths would only allocate
      ++i;
    }
    return v;
  };

  while (i < n) {
    char c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i >= n) FormatError(format);
    if (format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    // [index:]
    std::size_t save = i;
    // Leading digits may be an index or a width, and only a following ':' tells. Without one, i
    // goes back to save and the digits are read again as the width. Testing for a digit first
    // keeps a * from using up an argument here.
    long num = i < n && format[i] >= '0' && format[i] <= '9' ? readNumber() : -1;
    if (num >= 0 && i < n && format[i] == ':') {
      ++i;
      argIndex = static_cast<std::size_t>(num);
    } else {
      i = save;
    }
    bool left = false;
    if (i < n && format[i] == '-') {
      left = true;
      ++i;
    }
    long width = readNumber();
    long prec = -1;
    if (i < n && format[i] == '.') {
      ++i;
      prec = readNumber();
      // A point with no number means 0, so "%.f" prints no decimals.
      if (prec < 0) prec = 0;
    }
    if (i >= n) FormatError(format);
    char type = static_cast<char>(format[i++] | 0x20);  // type letters are case-insensitive
    // Fetched after any * values, so their arguments come before the value: "%*d" takes the width,
    // then the number.
    const TFormatArg& a = nextArg();
    using K = TFormatArg::Kind;
    std::string text;
    switch (type) {
      case 'd':
        if (a.kind == K::Int) {
          // Negating in unsigned arithmetic gives the right magnitude even for the lowest 64-bit
          // value, which has no positive signed counterpart.
          text = IntegerText(a.i < 0, a.i < 0 ? 0 - static_cast<std::uint64_t>(a.i) : a.i, 10, prec);
        } else if (a.kind == K::UInt) {
          text = IntegerText(false, a.u, 10, prec);
        } else {
          FormatError(format);
        }
        break;
      case 'u':
        if (a.kind == K::Int) {
          // A negative value shows as its 32-bit (or 64-bit) unsigned pattern.
          std::uint64_t v = (a.i >= INT32_MIN && a.i < 0) ? static_cast<std::uint32_t>(a.i)
                                                          : static_cast<std::uint64_t>(a.i);
          text = IntegerText(false, v, 10, prec);
        } else if (a.kind == K::UInt) {
          text = IntegerText(false, a.u, 10, prec);
        } else {
          FormatError(format);
        }
        break;
      case 'x':
        // The value alone decides the pattern's size, not the type passed: -1 gives "FFFFFFFF"
        // even from a 64-bit integer, and -2147483649 gives "FFFFFFFF7FFFFFFF".
        if (a.kind == K::Int) {
          std::uint64_t v = (a.i >= INT32_MIN && a.i < 0) ? static_cast<std::uint32_t>(a.i)
                                                          : static_cast<std::uint64_t>(a.i);
          text = IntegerText(false, v, 16, prec);
        } else if (a.kind == K::UInt) {
          text = IntegerText(false, a.u, 16, prec);
        } else {
          FormatError(format);
        }
        break;
      case 'e':
      case 'f':
      case 'g':
      case 'n':
      case 'm': {
        long double v;
        // Integers are not converted: an int passed to "%f" raises the error.
        if (a.kind == K::Float) {
          v = a.f;
        } else {
          FormatError(format);
        }
        if (type == 'e') {
          text = ScientificText(v, prec < 0 ? 15 : static_cast<int>(prec), 3, true, false);
        } else if (type == 'g') {
          text = GeneralText(v, prec < 0 ? 15 : static_cast<int>(prec));
        } else {
          int p = prec < 0 ? 2 : static_cast<int>(std::min<long>(prec, 18));
          text = FixedText(v, p);
          if (type == 'n' || type == 'm') text = GroupThousands(text);
          // The currency sign goes after the minus: "-1,234.50" becomes "-$1,234.50".
          if (type == 'm') text = text[0] == '-' ? "-$" + text.substr(1) : "$" + text;
        }
        break;
      }
      case 's':
        if (a.kind != K::String) FormatError(format);
        text = prec >= 0 && static_cast<std::size_t>(prec) < a.s.size() ? std::string(a.s.substr(0, prec))
                                                                        : std::string(a.s);
        break;
      case 'p':
        if (a.kind != K::Pointer) FormatError(format);
        text = IntegerText(false, reinterpret_cast<std::uintptr_t>(a.p), 16, 2 * sizeof(void*));
        break;
      default:
        FormatError(format);
    }
    // The width is a minimum, counted in bytes; longer text is kept whole.
    if (width > 0 && static_cast<long>(text.size()) < width) {
      std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

std::string IntToHex(std::int64_t value, int digits) {
  // Unlike %x, a negative value shows its full 64-bit pattern, so -1 gives 16 F digits whatever
  // digits asks for below that.
  return IntegerText(false, static_cast<std::uint64_t>(value), 16, std::min(digits, 64));
}

bool TryStrToInt64(std::string_view text, std::int64_t& value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  // The sign has been read already, so "-$10" is accepted and gives -16.
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Rejects empty text, a lone sign and a prefix with no digits after it.
  if (i >= n) return false;
  // Accumulate the magnitude; the negative range is one larger.
  const std::uint64_t limit = negative
                                  ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                                  : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t mag = 0;
  for (; i < n; ++i) {
    char c = text[i];
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      // Trailing spaces end up here too, so "12 " is rejected although " 12" is accepted.
      return false;
    }
    // Tests for overflow before multiplying. With the positive limit 9223372036854775807 and mag
    // 922337203685477580, a next digit 7 passes, but 8 lowers the quotient to 922337203685477579
    // and fails.
    if (mag > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base)) return false;
    mag = mag * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
  }
  // The unsigned negation lets a magnitude of 2^63 become the lowest 64-bit value. On failure,
  // value is left unchanged.
  value = negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
  return true;
}

bool TryStrToInt(std::string_view text, int& value) {
  std::int64_t v = 0;
  // Hexadecimal is range-checked as a magnitude, not taken as a bit pattern: "$FFFFFFFF" is
  // 4294967295 and fails.
  if (!TryStrToInt64(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(std::string_view text) {
  int v = 0;
  if (!TryStrToInt(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return v;
}

std::int64_t StrToInt64(std::string_view text) {
  std::int64_t v = 0;
  if (!TryStrToInt64(text, v))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return v;
}

int StrToIntDef(std::string_view text, int defaultValue) {
  int v = 0;
  return TryStrToInt(text, v) ? v : defaultValue;
}

char UpCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

namespace {
char LoCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    // The unsigned cast orders bytes from 0x80 up after ASCII, whether or not char is signed.
    int ca = static_cast<unsigned char>(UpCase(a[k]));
    int cb = static_cast<unsigned char>(UpCase(b[k]));
    if (ca != cb) return ca - cb;
  }
  // With an equal common part the shorter text comes first: "ab" before "ABC".
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

namespace {

// The optimal string alignment distance of a and b (case-insensitive),
// or limit + 1 once it is certain to exceed limit.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t n = a.size(), m = b.size();
  // Each edit changes the length by at most one, so the difference in length is a lower bound on
  // the distance.
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  std::vector<std::size_t> before(m + 1), prev(m + 1), cur(m + 1);
  // Row 0: reaching the first j letters of b from nothing takes j insertions.
  for (std::size_t j = 0; j <= m; ++j) prev[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    cur[0] = i;
    std::size_t rowMin = cur[0];
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = UpCase(a[i - 1]) == UpCase(b[j - 1]);
      std::size_t d = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
      // A swap of neighbours costs one edit from two rows back: "teh" and "the" give before[1] + 1
      // = 1, where replacing letters would cost 2.
      if (i > 1 && j > 1 && UpCase(a[i - 1]) == UpCase(b[j - 2]) && UpCase(a[i - 2]) == UpCase(b[j - 1]))
        d = std::min(d, before[j - 2] + 1);
      cur[j] = d;
      rowMin = std::min(rowMin, d);
    }
    // Later rows cannot get back under the limit, even by a swap from the row before: a value low
    // enough for that would have put this row within the limit through one deletion.
    if (rowMin > limit) return limit + 1;
    // Rotates the rows: prev becomes before, cur becomes prev, and the oldest buffer is reused as
    // cur, to be overwritten.
    std::swap(before, prev);
    std::swap(prev, cur);
  }
  return prev[m];
}

}  // namespace

std::string NearestName(std::string_view word, const std::vector<std::string_view>& candidates) {
  if (word.size() < 3) return {};
  // Words of 3 to 7 letters allow one edit, 8 to 11 two, 12 to 15 three.
  const std::size_t limit = std::max<std::size_t>(1, word.size() / 4);
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  for (std::string_view c : candidates) {
    const std::size_t d = EditDistance(word, c, limit);
    // The strict comparison keeps the first of equal candidates, and a result of limit + 1 can
    // never win.
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return std::string(best);
}

int CompareStr(std::string_view a, std::string_view b) {
  int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpCase(c);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LoCase(c);
  return r;
}

namespace {

// Maps UTF-8 text character by character; `map` gets each code point of a
// valid one- or two-byte sequence, longer or invalid sequences are copied.
template <typename Map>
std::string MapUtf8(std::string_view s, Map map) {
  std::string r;
  r.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      r.push_back(static_cast<char>(map(c)));
      ++i;
      continue;
    }
    // Lead bytes 0xC0 and 0xC1 are refused because they could only encode ASCII in two bytes.
    // Bytes of longer sequences fail the mask and are copied one at a time below.
    if ((c & 0xE0) == 0xC0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80 &&
        c >= 0xC2) {
      // Bytes C3 A9 give U+00E9; UpperCp makes it U+00C9, written back as C3 89.
      unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      unsigned m = map(cp);
      if (m < 0x80) {
        r.push_back(static_cast<char>(m));
      } else if (m < 0x800) {
        r.push_back(static_cast<char>(0xC0 | (m >> 6)));
        r.push_back(static_cast<char>(0x80 | (m & 0x3F)));
      } else {
        r.push_back(static_cast<char>(0xE0 | (m >> 12)));
        r.push_back(static_cast<char>(0x80 | ((m >> 6) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | (m & 0x3F)));
      }
      i += 2;
      continue;
    }
    r.push_back(static_cast<char>(c));
    ++i;
  }
  return r;
}

unsigned UpperCp(unsigned cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  // U+00F7 is the division sign and has no capital. U+00DF, just below the range, is left as it
  // is.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  // The capital lies outside Latin-1, so the offset of 32 does not apply.
  if (cp == 0xFF) return 0x178;
  return cp;
}

unsigned LowerCp(unsigned cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  // U+00D7 is the multiplication sign, not a letter.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  return cp;
}

}  // namespace

std::string AnsiUpperCase(std::string_view s) {
  return MapUtf8(s, UpperCp);
}

std::string AnsiLowerCase(std::string_view s) {
  // U+0178 (capital y with diaeresis) lies outside Latin-1 but is the
  // upper-case form of U+00FF.
  return MapUtf8(s, [](unsigned cp) { return cp == 0x178 ? 0xFFu : LowerCp(cp); });
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  // The order follows the bytes of the upper-cased text, not a language's alphabet, so an accented
  // capital sorts after Z.
  return CompareStr(AnsiUpperCase(a), AnsiUpperCase(b));
}

std::string TrimLeft(std::string_view s) {
  // The unsigned cast below keeps UTF-8 bytes from counting as negative and being trimmed as
  // control characters.
  std::size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
  // The temporary from TrimLeft lives until TrimRight has made its own copy.
  return TrimRight(TrimLeft(s));
}

}  // namespace zuvovez
