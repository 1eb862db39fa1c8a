#include "zuvovez/host/graphics/PngCodec.h"

#include <png.h>

#include <cstring>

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
