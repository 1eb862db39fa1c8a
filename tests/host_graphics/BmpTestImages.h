// Builders of small BMP files for the image file tests.
#pragma once

#include <cstdint>
#include <vector>

namespace zuvovez::testing {

struct TBmpLayout {
  std::uint32_t headerSize = 40;  // 12, 40, 108 or 124
  std::int32_t width = 3;
  std::int32_t height = 2;  // negative: top-down
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette = {};  // 0x00RRGGBB
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks = {};  // red, green, blue
  std::vector<std::uint8_t> pixelData = {};
};

inline void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
inline void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// The file header, info header, masks (after a 40-byte header, or inside a
// later one), palette and pixel data, laid out as a writer would.
inline std::vector<std::uint8_t> BuildBmp(const TBmpLayout& s) {
  std::vector<std::uint8_t> h;
  Put32(h, s.headerSize);
  if (s.headerSize == 12) {
    Put16(h, static_cast<std::uint32_t>(s.width));
    Put16(h, static_cast<std::uint32_t>(s.height));
    Put16(h, 1);
    Put16(h, s.bitCount);
  } else {
    Put32(h, static_cast<std::uint32_t>(s.width));
    Put32(h, static_cast<std::uint32_t>(s.height));
    Put16(h, 1);
    Put16(h, s.bitCount);
    Put32(h, s.compression);
    Put32(h, static_cast<std::uint32_t>(s.pixelData.size()));
    Put32(h, 3780);
    Put32(h, 3780);
    Put32(h, s.colorsUsed);
    Put32(h, 0);
    if (s.headerSize == 40) {
      for (std::uint32_t m : s.masks) Put32(h, m);
    } else {
      for (int i = 0; i < 3; ++i) Put32(h, i < static_cast<int>(s.masks.size()) ? s.masks[i] : 0);
      while (h.size() < s.headerSize) h.push_back(0);
    }
  }
  for (std::uint32_t c : s.palette) {
    h.push_back(c & 0xFF);
    h.push_back((c >> 8) & 0xFF);
    h.push_back((c >> 16) & 0xFF);
    if (s.headerSize != 12) h.push_back(0);
  }
  std::vector<std::uint8_t> f = {'B', 'M'};
  Put32(f, static_cast<std::uint32_t>(14 + h.size() + s.pixelData.size()));
  Put32(f, 0);
  Put32(f, static_cast<std::uint32_t>(14 + h.size()));
  f.insert(f.end(), h.begin(), h.end());
  f.insert(f.end(), s.pixelData.begin(), s.pixelData.end());
  return f;
}

}  // namespace zuvovez::testing
