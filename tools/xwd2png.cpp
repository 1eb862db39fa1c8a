// Converts an X window dump (the output of `xwd`) of a true-colour screen to
// PNG, so that screenshots of real windows can be compared with the
// headless rendering. Usage: zuvovez-xwd2png IN.xwd OUT.png
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

using namespace zuvovez;

namespace {

// Reads four bytes, most significant first: 00 00 00 07 gives 7. There is no range check, so the
// caller must ensure that at + 3 lies inside the data.
std::uint32_t Be32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) |
         d[at + 3];
}

// Counts the zero bits below the mask's lowest set bit: 0xFF00 gives 8. The test for a zero mask
// ends the loop, which would otherwise never stop; the result is then 0.
int Shift(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.xwd OUT.png\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that can't be opened reads as empty and ends here too. The check also covers the header
  // fields read below, which take up 20 * 4 = 80 bytes.
  if (d.size() < 100) {
    std::fprintf(stderr, "%s: not an X window dump\n", argv[1]);
    return 1;
  }
  // The values are the positions of the 32-bit words in the header, so the order is fixed and
  // unused names must stay: kWidth is 4, read from byte 16.
  enum {
    kHeaderSize,
    kVersion,
    kFormat,
    kDepth,
    kWidth,
    kHeight,
    kXOffset,
    kByteOrder,
    kUnit,
    kBitOrder,
    kPad,
    kBitsPerPixel,
    kBytesPerLine,
    kVisualClass,
    kRedMask,
    kGreenMask,
    kBlueMask,
    kBitsPerRgb,
    kMapEntries,
    kColors
  };
  auto field = [&](int i) { return Be32(d, static_cast<std::size_t>(i) * 4); };
  const std::uint32_t headerSize = field(kHeaderSize), width = field(kWidth), height = field(kHeight);
  const std::uint32_t bpp = field(kBitsPerPixel), bytesPerLine = field(kBytesPerLine);
  // Window dumps come with 32 bits a pixel; whole-screen dumps (xwd -root)
  // and windows with overlapping ones may pack them into 24.
  if (field(kVersion) != 7 || field(kFormat) != 2 || (bpp != 32 && bpp != 24) || width == 0 || height == 0 ||
      width > 32768 || height > 32768) {
    std::fprintf(stderr, "%s: only 24- and 32-bit ZPixmap dumps are supported\n", argv[1]);
    return 1;
  }
  // The pixels follow the header and a colour table of 12 bytes an entry: a header of 104 bytes
  // with 256 colours puts them at 104 + 3072 = 3176.
  const std::size_t pixelsAt = headerSize + static_cast<std::size_t>(field(kColors)) * 12;
  const std::uint32_t bytesPerPixel = bpp / 8;
  // Rows may be padded, so bytesPerLine can exceed the pixels' own bytes. Both tests together keep
  // the row reads below inside d.
  if (bytesPerLine < width * bytesPerPixel ||
      d.size() < pixelsAt + static_cast<std::size_t>(bytesPerLine) * height) {
    std::fprintf(stderr, "%s: truncated pixel data\n", argv[1]);
    return 1;
  }
  // This applies to the pixel data alone; the header is read as big-endian either way.
  const bool msbFirst = field(kByteOrder) == 1;
  const std::uint32_t rm = field(kRedMask), gm = field(kGreenMask), bm = field(kBlueMask);
  const int rs = Shift(rm), gs = Shift(gm), bs = Shift(bm);
  try {
    TBitmap bmp(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
      const std::uint8_t* row = d.data() + pixelsAt + static_cast<std::size_t>(y) * bytesPerLine;
      TPixel* out = bmp.ScanLine(static_cast<int>(y));
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint8_t* p = row + x * bytesPerPixel;
        std::uint32_t v = 0;
        for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
          // Takes the most significant byte first in either order. For the 24-bit bytes 10 20 30
          // with the least significant first, i = 0 picks 30 and v ends as 0x302010.
          v = (v << 8) | p[msbFirst ? i : bytesPerPixel - 1 - i];
        }
        // With a red mask of 0xFF0000, v = 0x336699 gives (v & rm) >> 16 = 0x33. Bits outside the
        // masks drop out.
        int r = static_cast<int>((v & rm) >> rs), g = static_cast<int>((v & gm) >> gs),
            b = static_cast<int>((v & bm) >> bs);
        out[x] = ColorToPixel(RGB(r, g, b));
      }
    }
    bmp.SaveToFile(argv[2]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
