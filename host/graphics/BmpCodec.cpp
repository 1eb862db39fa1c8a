/*
 * Turns BMP bytes into rows of TPixel and writes such rows back as BMP bytes. DecodeBmp first has
 * ReadHeaders gather sizes, masks and palette into one TBmpInfo, then passes it to DecodeRle or
 * DecodeUncompressed by compression. Both decoders lean on the checks ReadHeaders has already
 * made, and both store the top row first whatever the row order of the file. Malformed input
 * leaves through Fail as EInvalidGraphic. EncodeBmp shares none of that path and fills one zeroed
 * buffer at fixed offsets. The RLE pixel limit is the one setting that outlives a call.
 */
#include "zuvovez/host/graphics/BmpCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

[[noreturn]] void Fail(const std::string& sourceName, const std::string& what) {
  throw EInvalidGraphic(sourceName + ": " + what);
}

// Bounds-checked little-endian reads of the headers.
class THeaderReader {
 public:
  // Keeps the data pointer and a reference to sourceName, so a reader must not outlive either. The
  // part text ends up in the "truncated ..." message.
  THeaderReader(const std::uint8_t* data, std::size_t size, const std::string& sourceName, const char* part)
      : data_(data), size_(size), sourceName_(sourceName), part_(part) {}
  std::uint16_t U16(std::size_t offset) const {
    Need(offset, 2);
    return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    Need(offset, 4);
    // The bytes are widened before the shift, because a promoted byte of 0x80 or more shifted by
    // 24 would run into the sign bit of an int.
    return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
  }
  // Reinterprets the bits as two's complement: FF FF FF FF gives -1. ReadHeaders needs this for
  // the negative height of a top-down image.
  std::int32_t S32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  // Compares by subtraction after testing offset, since offset + count could wrap for a huge
  // offset. With offset equal to size_ nothing remains and any read fails.
  void Need(std::size_t offset, std::size_t count) const {
    if (offset > size_ || size_ - offset < count) Fail(sourceName_, std::string("truncated ") + part_);
  }
  const std::uint8_t* data_;
  std::size_t size_;
  const std::string& sourceName_;
  const char* part_;
};

// One colour channel of a 16- or 32-bit pixel described by a bit mask,
// scaled to 8 bits.
class TChannel {
 public:
  // Splits the mask into shift and width: 0xF800 gives shift_ 11, mask_ 0x1F and bits_ 5. A zero
  // mask returns early with bits_ 0, because a shift by 32 would be undefined; Get then yields 0
  // for that channel.
  explicit TChannel(std::uint32_t mask) {
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    mask_ = mask >> shift_;
    bits_ = 32 - std::countl_zero(mask_);
  }
  std::uint32_t Get(std::uint32_t value) const {
    if (bits_ == 0) return 0;
    std::uint32_t v = (value >> shift_) & mask_;
    // Wider channels drop their low bits: 1023 in a 10-bit channel becomes 255.
    if (bits_ >= 8) return v >> (bits_ - 8);
    std::uint32_t max = (1u << bits_) - 1;
    // Narrow channels are scaled with rounding so that the full value reaches 255. In 5 bits, 16
    // gives (4080 + 15) / 31 = 132 and 31 gives 255.
    return (v * 255 + max / 2) / max;
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

// The top byte stays 0, which the comparison with 0xFFFFFF in DecodeBmp depends on.
constexpr TPixel MakePixel(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (r << 16) | (g << 8) | b;
}

// What ReadHeaders passes to the decoders. The sizes are 64-bit so that negating the lowest 32-bit
// height and multiplying by the bit count do not overflow.
struct TBmpInfo {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown gives the row order
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t masks[3] = {0, 0, 0};
  std::vector<TPixel> palette;
  std::size_t dataStart = 0;
};

TBmpInfo ReadHeaders(const std::uint8_t* data, std::size_t size, const std::string& sourceName) {
  if (!IsBmpData(data, size)) Fail(sourceName, "not a BMP file");
  THeaderReader file(data, size, sourceName, "file header");
  // The header size is the first field after the 14-byte file header, and it decides the layout of
  // everything that follows.
  std::uint32_t offBits = file.U32(10);
  std::uint32_t headerSize = file.U32(14);
  THeaderReader info(data, size, sourceName, "info header");

  TBmpInfo bmp;
  std::size_t paletteEntrySize = 4;
  std::uint32_t colorsUsed = 0;
  std::size_t paletteStart = kFileHeaderSize + headerSize;
  if (headerSize == kCoreHeaderSize) {
    // The OS/2 core header: 16-bit unsigned sizes, always bottom-up, never compressed.
    info.U16(kFileHeaderSize + 10);
    bmp.width = info.U16(18);
    bmp.height = info.U16(20);
    bmp.bitCount = info.U16(24);
    paletteEntrySize = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 ||
             headerSize == 108 || headerSize == 124) {
    // The value is dropped. Reading the last four bytes of the declared header proves that the
    // whole header is present, including fields that are not used here.
    info.U32(kFileHeaderSize + headerSize - 4);
    bmp.width = info.S32(18);
    std::int64_t height = info.S32(22);
    bmp.bitCount = info.U16(28);
    bmp.compression = info.U32(30);
    colorsUsed = info.U32(46);
    bmp.topDown = height < 0;
    bmp.height = height < 0 ? -height : height;
    if (bmp.compression == kBiBitFields || bmp.compression == kBiAlphaBitFields) {
      // An info header of 40 bytes is followed by the masks; later headers hold them.
      std::size_t maskStart = kFileHeaderSize + kInfoHeaderSize;
      THeaderReader masks(data, size, sourceName, "bit field masks");
      // The masks are at offsets 54, 58 and 62 in red, green, blue order. That holds for both
      // layouts, since the longer headers keep them at the same place.
      for (int i = 0; i < 3; ++i) bmp.masks[i] = masks.U32(maskStart + 4 * i);
      // With a 40-byte header the masks push the following data to 14 + 40 + 12 = 66, or to 70
      // with a fourth mask. This matters when offBits is 0 and the pixels are taken to start here.
      if (headerSize == kInfoHeaderSize) paletteStart += bmp.compression == kBiAlphaBitFields ? 16 : 12;
    }
  } else {
    Fail(sourceName, "unsupported header size " + std::to_string(headerSize));
  }

  int bc = bmp.bitCount;
  // Has to come before the palette code, which shifts by bc, and before the pixel switch in
  // DecodeUncompressed, which has no default case.
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) {
    Fail(sourceName, "unsupported bit count " + std::to_string(bc));
  }
  switch (bmp.compression) {
    case kBiRgb:
      break;
    case kBiRle8:
      if (bc != 8) Fail(sourceName, "RLE8 compression with " + std::to_string(bc) + " bits a pixel");
      break;
    case kBiRle4:
      if (bc != 4) Fail(sourceName, "RLE4 compression with " + std::to_string(bc) + " bits a pixel");
      break;
    case kBiBitFields:
    case kBiAlphaBitFields:
      if (bc != 16 && bc != 32) Fail(sourceName, "bit fields with " + std::to_string(bc) + " bits a pixel");
      // One or two zero masks are accepted and leave those channels at 0; only all three being
      // zero is an error.
      if ((bmp.masks[0] | bmp.masks[1] | bmp.masks[2]) == 0) Fail(sourceName, "empty bit field masks");
      break;
    default:
      Fail(sourceName, "unsupported compression " + std::to_string(bmp.compression));
  }
  // Without masks a 16-bit pixel has five bits a channel, and its top bit is ignored.
  if (bmp.compression == kBiRgb && bc == 16) {
    bmp.masks[0] = 0x7C00;
    bmp.masks[1] = 0x03E0;
    bmp.masks[2] = 0x001F;
  }
  // Stays ahead of the w * h allocations in the decoders and the casts to int in DecodeBmp.
  CheckDecodedSize(bmp.width, bmp.height, sourceName);

  if (bc <= 8) {
    std::uint32_t maxColors = 1u << bc;
    if (colorsUsed > maxColors) {
      Fail(sourceName, "palette of " + std::to_string(colorsUsed) + " colours for " + std::to_string(bc) +
                           " bits a pixel");
    }
    // A colour count of 0 stands for the full palette, for example 256 entries at 8 bits.
    std::uint32_t count = colorsUsed != 0 ? colorsUsed : maxColors;
    // With a core header the palette starts at 26, so 256 entries would end at 794. An offBits of
    // 74 instead gives (74 - 26) / 3 = 16 entries.
    if (headerSize == kCoreHeaderSize && offBits > paletteStart && offBits < paletteStart + count * 3) {
      // Core files may carry a shorter palette; the pixel data offset tells.
      count = static_cast<std::uint32_t>((offBits - paletteStart) / 3);
    }
    // paletteStart is tested first because the subtraction is unsigned.
    if (paletteStart > size || (size - paletteStart) / paletteEntrySize < count) {
      Fail(sourceName, "truncated palette");
    }
    bmp.palette.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = data + paletteStart + i * paletteEntrySize;
      // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
      bmp.palette[i] = MakePixel(e[2], e[1], e[0]);
    }
    // paletteStart now marks the end of the palette, the start of the pixels for a file whose
    // offBits is 0.
    paletteStart += count * paletteEntrySize;
  }

  if (offBits == 0) {
    bmp.dataStart = paletteStart;
  } else if (offBits < kFileHeaderSize + headerSize) {
    Fail(sourceName, "bad pixel data offset " + std::to_string(offBits));
  } else {
    bmp.dataStart = offBits;
  }
  // Both decoders compute size - dataStart unsigned and rely on this check.
  if (bmp.dataStart > size) Fail(sourceName, "truncated pixel data");
  return bmp;
}

// Palette lookup; an index beyond the palette gives black.
TPixel PaletteColor(const TBmpInfo& bmp, unsigned index) {
  return index < bmp.palette.size() ? bmp.palette[index] : 0;
}

void DecodeUncompressed(const TBmpInfo& bmp, const std::uint8_t* data, std::size_t size, TDecodedImage& out,
                        const std::string& sourceName) {
  const std::int64_t w = bmp.width;
  const std::int64_t h = bmp.height;
  // rowBytes is the data a row needs, stride its length padded to 4 bytes. Three pixels of 24 bits
  // are 72 bits: 9 bytes of data in a stride of 12.
  const std::int64_t rowBytes = (w * bmp.bitCount + 7) / 8;
  const std::int64_t stride = (w * bmp.bitCount + 31) / 32 * 4;
  // The last row's padding is often left out by writers; accept that.
  if (static_cast<std::int64_t>(size - bmp.dataStart) < stride * (h - 1) + rowBytes) {
    Fail(sourceName, "truncated pixel data");
  }
  // Allocated only once the data is known to be long enough, so a header that claims too many
  // pixels fails first.
  out.Pixels.resize(static_cast<std::size_t>(w * h));
  TChannel red(bmp.masks[0]), green(bmp.masks[1]), blue(bmp.masks[2]);
  const bool plain32 = bmp.bitCount == 32 && bmp.compression == kBiRgb;
  for (std::int64_t r = 0; r < h; ++r) {
    const std::uint8_t* src = data + bmp.dataStart + r * stride;
    // A bottom-up file begins with the lowest row, so file row 0 goes to row h - 1 of the image.
    TPixel* dst = out.Pixels.data() + (bmp.topDown ? r : h - 1 - r) * w;
    switch (bmp.bitCount) {
      case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        for (std::int64_t x = 0; x < w; ++x) dst[x] = PaletteColor(bmp, (src[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        // Two pixels share a byte, the even x in its high half.
        for (std::int64_t x = 0; x < w; ++x)
          dst[x] = PaletteColor(bmp, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
        break;
      case 8:
        for (std::int64_t x = 0; x < w; ++x) dst[x] = PaletteColor(bmp, src[x]);
        break;
      case 16:
        for (std::int64_t x = 0; x < w; ++x) {
          std::uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
          dst[x] = MakePixel(red.Get(v), green.Get(v), blue.Get(v));
        }
        break;
      case 24:
        for (std::int64_t x = 0; x < w; ++x) dst[x] = MakePixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        break;
      case 32:
        for (std::int64_t x = 0; x < w; ++x) {
          const std::uint8_t* p = src + 4 * x;
          if (plain32) {
            // The fourth byte is unused (or alpha); the framework keeps no alpha.
            dst[x] = MakePixel(p[2], p[1], p[0]);
          } else {
            std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            dst[x] = MakePixel(red.Get(v), green.Get(v), blue.Get(v));
          }
        }
        break;
    }
  }
}

constexpr std::int64_t kRlePixelsPerByte = 4096;
// A plain global without locking, so it must not be changed while another thread decodes.
std::int64_t g_rlePixelLimit = std::int64_t(1) << 24;

// RLE8 and RLE4. Pixels the data skips over (by a delta or an early end of
// line or bitmap) keep palette entry 0.
void DecodeRle(const TBmpInfo& bmp, const std::uint8_t* data, std::size_t size, TDecodedImage& out,
               const std::string& sourceName) {
  const std::int64_t w = bmp.width;
  const std::int64_t h = bmp.height;
  const bool rle4 = bmp.compression == kBiRle4;
  const std::int64_t rleBytes = static_cast<std::int64_t>(size - bmp.dataStart);
  // The two terms meet at 4096 bytes of RLE data with the default limit; below that the fixed
  // limit decides, above it the data size does.
  const std::int64_t limit = std::max(g_rlePixelLimit, kRlePixelsPerByte * rleBytes);
  if (w * h > limit) {
    Fail(sourceName, "an RLE image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels from " +
                         std::to_string(rleBytes) + " bytes of data exceeds the limit of " +
                         std::to_string(limit) + " pixels");
  }
  // Filling with entry 0 first lets deltas and early ends just move the position.
  out.Pixels.assign(static_cast<std::size_t>(w * h), PaletteColor(bmp, 0));
  auto at = [](std::size_t offset) { return " at offset " + std::to_string(offset); };
  // x and row count in file order, and put turns row into an image row. p never passes size, so
  // size - p is always the number of bytes left.
  std::int64_t x = 0, row = 0;
  std::size_t p = bmp.dataStart;
  // Writes count pixels at the current position and advances x. colorOf gets the index within the
  // run, not x, so an RLE4 run starts with its high half even at an odd x. A row equal to h is
  // reachable after the last end of line and is refused here before any address is formed.
  auto put = [&](std::int64_t count, auto&& colorOf, std::size_t offset) {
    if (row >= h) Fail(sourceName, "RLE data beyond the last row" + at(offset));
    if (x + count > w) Fail(sourceName, "RLE run beyond the end of a row" + at(offset));
    TPixel* dst = out.Pixels.data() + (bmp.topDown ? row : h - 1 - row) * w + x;
    for (std::int64_t i = 0; i < count; ++i) dst[i] = colorOf(i);
    x += count;
  };
  for (;;) {
    if (size - p < 2) {
      if (row >= h) return;  // every row ended; a missing end-of-bitmap marker is harmless
      Fail(sourceName, "truncated RLE data" + at(p));
    }
    const std::size_t start = p;
    // A nonzero first byte is a run length; after a zero, the second byte is an escape code or a
    // literal count.
    const unsigned n = data[p], c = data[p + 1];
    p += 2;
    if (n > 0) {
      if (rle4) {
        // The two halves alternate: n = 5 with c = 0x3A gives entries 3, 10, 3, 10, 3.
        const TPixel hi = PaletteColor(bmp, c >> 4), lo = PaletteColor(bmp, c & 15);
        put(
            n, [&](std::int64_t i) { return (i & 1) ? lo : hi; }, start);
      } else {
        const TPixel color = PaletteColor(bmp, c);
        put(
            n, [&](std::int64_t) { return color; }, start);
      }
    } else if (c == 0) {
      // End of line. The row may now equal h, which is valid as long as no more pixels follow.
      x = 0;
      ++row;
    } else if (c == 1) {
      return;
    } else if (c == 2) {
      if (size - p < 2) Fail(sourceName, "truncated RLE data" + at(start));
      const unsigned dx = data[p], dy = data[p + 1];
      p += 2;
      // Landing exactly on x = w or row = h is allowed, since put rejects any pixel written there.
      // The last test refuses a sideways move once all rows have ended.
      if (x + dx > w || row + dy > h || (dy == 0 && row >= h)) {
        Fail(sourceName, "bad RLE delta" + at(start));
      }
      x += dx;
      row += dy;
    } else {
      // Absolute mode: c literal pixels, padded to a whole number of 16-bit words.
      const std::size_t bytes = rle4 ? (c + 1) / 2 : c;
      const std::size_t padded = (bytes + 1) & ~std::size_t(1);
      if (size - p < bytes) Fail(sourceName, "truncated RLE data" + at(start));
      const std::uint8_t* lit = data + p;
      if (rle4) {
        put(
            c, [&](std::int64_t i) { return PaletteColor(bmp, (lit[i >> 1] >> ((i & 1) ? 0 : 4)) & 15); },
            start);
      } else {
        put(
            c, [&](std::int64_t i) { return PaletteColor(bmp, lit[i]); }, start);
      }
      // Only the literal bytes are required above; the padding may be missing at the end of the
      // data, and the minimum keeps p from passing size.
      p += std::min(padded, size - p);
    }
  }
}

// The caller must have sized out already; the offset is not checked.
void PutU16(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t v) {
  out[offset] = v & 0xFF;
  out[offset + 1] = (v >> 8) & 0xFF;
}
void PutU32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

std::int64_t BmpRlePixelLimit() {
  return g_rlePixelLimit;
}

void SetBmpRlePixelLimit(std::int64_t pixels) {
  // A negative limit becomes 0, which leaves just the allowance for each byte of RLE data.
  g_rlePixelLimit = std::max<std::int64_t>(pixels, 0);
}

// Tests the size first, so data is not read when fewer than two bytes are given.
bool IsBmpData(const std::uint8_t* data, std::size_t size) {
  return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

TDecodedImage DecodeBmp(const std::uint8_t* data, std::size_t size, const std::string& sourceName) {
  TBmpInfo bmp = ReadHeaders(data, size, sourceName);
  TDecodedImage out;
  out.Width = static_cast<int>(bmp.width);
  out.Height = static_cast<int>(bmp.height);
  if (bmp.compression == kBiRle8 || bmp.compression == kBiRle4) {
    DecodeRle(bmp, data, size, out, sourceName);
  } else {
    DecodeUncompressed(bmp, data, size, out, sourceName);
  }
  // The order of the palette does not matter, as the pixels already hold colours: white first and
  // black second still counts as monochrome. One entry of another colour clears the flag.
  if (bmp.bitCount == 1) {
    out.Monochrome = true;
    for (TPixel c : bmp.palette) out.Monochrome = out.Monochrome && (c == 0 || c == 0xFFFFFF);
  }
  return out;
}

// pixels must hold width * height entries, and neither size may be negative.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const TPixel* pixels, bool monochrome) {
  const int bitCount = monochrome ? 1 : 24;
  const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
  const std::size_t paletteSize = monochrome ? 8 : 0;
  const std::size_t dataStart = kFileHeaderSize + kInfoHeaderSize + paletteSize;
  const std::size_t imageSize = stride * static_cast<std::size_t>(height);
  // The zero fill supplies row padding, clear monochrome bits, palette entry 0 and the header
  // fields not written below.
  std::vector<std::uint8_t> out(dataStart + imageSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
  PutU32(out, 10, static_cast<std::uint32_t>(dataStart));
  PutU32(out, 14, kInfoHeaderSize);
  PutU32(out, 18, static_cast<std::uint32_t>(width));
  PutU32(out, 22, static_cast<std::uint32_t>(height));  // bottom-up
  PutU16(out, 26, 1);
  PutU16(out, 28, static_cast<std::uint32_t>(bitCount));
  PutU32(out, 30, kBiRgb);
  PutU32(out, 34, static_cast<std::uint32_t>(imageSize));
  PutU32(out, 38, 3780);  // 96 pixels an inch
  PutU32(out, 42, 3780);
  if (monochrome) {
    PutU32(out, 46, 2);
    PutU32(out, 58, 0xFFFFFF);  // entry 0 black, entry 1 white
  }
  for (int y = 0; y < height; ++y) {
    const TPixel* src = pixels + static_cast<std::size_t>(y) * width;
    // The positive height written above declares bottom-up rows, so the first source row goes
    // last.
    std::uint8_t* dst = out.data() + dataStart + static_cast<std::size_t>(height - 1 - y) * stride;
    if (monochrome) {
      for (int x = 0; x < width; ++x) {
        // The top byte of the pixel is ignored, and anything short of full white stays 0. For x =
        // 10 the bit is 0x20 of byte 1.
        if ((src[x] & 0xFFFFFF) == 0xFFFFFF) dst[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      }
    } else {
      for (int x = 0; x < width; ++x) {
        dst[3 * x] = src[x] & 0xFF;
        dst[3 * x + 1] = (src[x] >> 8) & 0xFF;
        dst[3 * x + 2] = (src[x] >> 16) & 0xFF;
      }
    }
  }
  return out;
}

}  // namespace zuvovez
