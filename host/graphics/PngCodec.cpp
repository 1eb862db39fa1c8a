#include "zuvovez/host/graphics/PngCodec.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

// libpng's simplified interface keeps its error handling (setjmp/longjmp)
// inside the library and reports failures through the return value, so no
// longjmp ever crosses C++ frames here. The guard frees libpng's state on
// every path.
class TPngImageGuard {
 public:
  TPngImageGuard() {
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~TPngImageGuard() { png_image_free(&image_); }
  TPngImageGuard(const TPngImageGuard&) = delete;
  TPngImageGuard& operator=(const TPngImageGuard&) = delete;
  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }

 private:
  png_image image_;
};

// Deflate codes a run of 258 repeated bytes in no fewer than two bits, so a
// compressed stream never inflates to more than 1032 times its size.
constexpr std::int64_t kMaxInflateRatio = 1032;

// The fewest bytes of filtered image data an image of the header's size,
// bit depth and colour type needs: one filter byte and the packed pixels of
// each row, or for an interlaced image at least the packed pixels. The
// header is the first chunk, at a fixed place; libpng has checked it.
std::int64_t MinImageDataBytes(const std::uint8_t* data) {
  const std::int64_t w = (std::int64_t{data[16]} << 24) | (data[17] << 16) | (data[18] << 8) | data[19];
  const std::int64_t h = (std::int64_t{data[20]} << 24) | (data[21] << 16) | (data[22] << 8) | data[23];
  const int depth = data[24];
  const int colourType = data[25];
  const bool interlaced = data[28] != 0;
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  const std::int64_t bitsPerPixel = std::int64_t{depth} * channels;
  if (interlaced) return (w * h * bitsPerPixel + 7) / 8;
  return h * (1 + (w * bitsPerPixel + 7) / 8);
}

}  // namespace

bool IsPngData(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

TDecodedImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& sourceName) {
  if (!IsPngData(data, size)) throw EInvalidGraphic(sourceName + ": not a PNG file");
  TPngImageGuard image;
  if (!png_image_begin_read_from_memory(image.get(), data, size)) {
    throw EInvalidGraphic(sourceName + ": bad PNG header (" + image->message + ")");
  }
  CheckDecodedSize(image->width, image->height, sourceName);
  // A small file that claims a large image would have the whole image
  // allocated before its data runs out; refuse what the file cannot hold.
  const std::int64_t needed = MinImageDataBytes(data);
  const std::int64_t capacity = kMaxInflateRatio * static_cast<std::int64_t>(size);
  if (needed > capacity) {
    throw EInvalidGraphic(sourceName + ": a PNG image of " + std::to_string(image->width) + " x " +
                          std::to_string(image->height) + " pixels needs at least " + std::to_string(needed) +
                          " bytes of image data, more than a file of " + std::to_string(size) +
                          " bytes can hold");
  }
  // BGRA puts the bytes in the order of a TPixel in memory; the alpha byte
  // is cleared afterwards.
  image->format = PNG_FORMAT_BGRA;
  TDecodedImage out;
  out.Width = static_cast<int>(image->width);
  out.Height = static_cast<int>(image->height);
  out.Pixels.resize(static_cast<std::size_t>(out.Width) * out.Height);
  static_assert(sizeof(TPixel) == 4);
  if (!png_image_finish_read(image.get(), nullptr, out.Pixels.data(), 0, nullptr)) {
    throw EInvalidGraphic(sourceName + ": bad PNG data (" + image->message + ")");
  }
  // Compose each pixel from its bytes so that the result does not depend on
  // the machine's byte order.
  for (TPixel& p : out.Pixels) {
    std::uint8_t b[4];
    std::memcpy(b, &p, 4);
    p = (static_cast<TPixel>(b[2]) << 16) | (static_cast<TPixel>(b[1]) << 8) | b[0];
  }
  return out;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const TPixel* pixels) {
  // Pack to three bytes a pixel so the file has no alpha channel.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
    rgb[3 * i] = (pixels[i] >> 16) & 0xFF;
    rgb[3 * i + 1] = (pixels[i] >> 8) & 0xFF;
    rgb[3 * i + 2] = pixels[i] & 0xFF;
  }
  TPngImageGuard image;
  image->width = static_cast<png_uint_32>(width);
  image->height = static_cast<png_uint_32>(height);
  image->format = PNG_FORMAT_RGB;
  png_alloc_size_t bytes = PNG_IMAGE_PNG_SIZE_MAX(*image.get());
  std::vector<std::uint8_t> out(bytes);
  if (!png_image_write_to_memory(image.get(), out.data(), &bytes, 0, rgb.data(), 0, nullptr)) {
    throw EInvalidGraphic(std::string("cannot encode PNG (") + image->message + ")");
  }
  out.resize(bytes);
  return out;
}

}  // namespace zuvovez
