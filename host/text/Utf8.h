// UTF-8 decoding for the text layer. Every string of the library is UTF-8;
// drawing and measuring decode it here, so malformed input never reaches the
// font code.
#pragma once

#include <string_view>
#include <vector>

namespace zuvovez {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes text into code points. Invalid sequences (stray continuation bytes,
// truncated sequences, overlong forms, surrogates, values beyond U+10FFFF)
// become U+FFFD, one for each maximal invalid subpart, so that decoding
// always advances and never reads past the end.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace zuvovez
