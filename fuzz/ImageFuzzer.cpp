// Decodes arbitrary bytes as a BMP and as a PNG file, then loads the image
// into a bitmap and draws it. Malformed files raise EInvalidGraphic; the
// size of what decodes is bounded by the limits the codecs document.
#include <cstdint>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/BmpCodec.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/PngCodec.h"

using namespace zuvovez;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fuzzer may only ask for what its memory limit allows; the codecs'
  // own limits would let an honest 32768 x 8192 image through.
  static const bool limited = [] {
    SetBmpRlePixelLimit(1 << 20);
    return true;
  }();
  (void)limited;
  for (int codec = 0; codec < 2; ++codec) {
    // A PNG allocates the size its header gives before it inflates a byte,
    // and deflate legitimately expands a thousandfold: sizes beyond what a
    // fuzzing run may allocate are skipped, not decoded.
    if (codec == 1 && size >= 24) {
      auto be32 = [&](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
               std::uint32_t(data[at + 2]) << 8 | data[at + 3];
      };
      if (std::uint64_t(be32(16)) * be32(20) > (1u << 22)) continue;
    }
    try {
      const TDecodedImage image =
          codec == 0 ? DecodeBmp(data, size, "fuzz.bmp") : DecodePng(data, size, "fuzz.png");
      if (static_cast<std::int64_t>(image.Width) * image.Height > (1 << 22)) continue;
      TBitmap bmp;
      bmp.LoadFromBytes(std::vector<std::uint8_t>(data, data + size), codec == 0 ? "fuzz.bmp" : "fuzz.png");
      TBitmap target(40, 30);
      target.Canvas()->StretchDraw(TRect(0, 0, 40, 30), &bmp);
    } catch (const Exception&) {
    }
  }
  return 0;
}
