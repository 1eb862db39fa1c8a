#include "zuvovez/host/text/Utf8.h"

#include <cstdint>

namespace zuvovez {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  // Most text is ASCII: copied straight across until the first other byte.
  out.resize(n);
  std::size_t i = 0;
  while (i < n && p[i] < 0x80) {
    out[i] = p[i];
    ++i;
  }
  out.resize(i);
  while (i < n) {
    const std::uint8_t b = p[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The length of the sequence and the valid range of its second byte
    // (which rules out overlong forms, surrogates and values past U+10FFFF).
    int extra;
    char32_t cp;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      const std::uint8_t c = j < n ? p[j] : 0;
      const std::uint8_t min = k == 0 ? lo : 0x80;
      const std::uint8_t max = k == 0 ? hi : 0xBF;
      if (j >= n || c < min || c > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // On failure the bytes consumed so far form one invalid subpart; the
    // offending byte is looked at again as the start of the next sequence.
    out.push_back(ok ? cp : kReplacementChar);
    i = j;
  }
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  DecodeUtf8(text, out);
  return out;
}

}  // namespace zuvovez
