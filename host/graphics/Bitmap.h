// A 32-bit off-screen image with its own canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TCanvas;

enum TTransparentMode { tmAuto, tmFixed };

// Largest bitmap side and pixel count the framework allocates. A larger or
// negative size raises EOutOfResources and leaves the bitmap as it was.
constexpr int kMaxBitmapSide = 32768;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 28;  // 1 GiB of pixels
// Raises that EOutOfResources ("Cannot create a bitmap of W x H pixels")
// unless width x height is a size a bitmap can take. Controls refuse such a
// size with it too, since they are painted through bitmaps of their size.
void CheckBitmapSize(std::int64_t width, std::int64_t height);

class TBitmap : public TPersistent {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;

  // Size. Growing keeps the old pixels at the top left and fills the new area
  // with white, as the classic framework does; setting the same size does
  // nothing (no notification, pixels unchanged).
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int value);
  void SetHeight(int value);
  void SetSize(int width, int height);
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // The bitmap's canvas, created on first use and bound to the pixels.
  TCanvas* Canvas();

  // Raw access for the framework's drawing code: row y of Width() pixels.
  // Stride() is the distance between rows in pixels.
  TPixel* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const TPixel* ScanLine(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  TPixel* Bits() { return pixels_.data(); }
  const TPixel* Bits() const { return pixels_.data(); }
  int Stride() const { return width_; }

  // Transparency used by TCanvas::Draw: pixels of TransparentColor leave the
  // destination unchanged. In tmAuto mode the transparent colour is the
  // bottom-left pixel's colour.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TColor TransparentColor() const;
  void SetTransparentColor(TColor value);  // switches to tmFixed
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode value);

  // A monochrome bitmap holds only black and white pixels. Drawn onto a
  // colour canvas, black becomes the canvas's text colour (Font.Color) and
  // white its background colour (Brush.Color). Turning it on maps every pixel
  // to black or white by luminance.
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool value);
  // Turns the bitmap into a monochrome mask: pixels of the given colour
  // become white, all others black.
  void Mask(TColor transparentColor);

  void Assign(const TPersistent* source) override;

  // Files: BMP (1, 4, 8, 24, 32 bits, uncompressed and RLE) and PNG, chosen
  // by content when reading and by extension when writing. A malformed file
  // raises EInvalidGraphic naming the file and the fault; the bitmap is left
  // as it was.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  // The same formats from and to memory (form files keep bitmaps as BMP).
  void LoadFromBytes(const std::vector<std::uint8_t>& data, const std::string& sourceName = "<memory>");
  std::vector<std::uint8_t> SaveToBmpBytes() const;
  std::vector<std::uint8_t> SaveToPngBytes() const;
  // Loads one of the library's built-in images by name, without regard to
  // case; EResNotFound naming the resource when there is none.
  void LoadFromResourceName(const std::string& name);

  // Called after every change of size, pixels loaded or transparency.
  TNotifyEvent OnChange;

  // Pixel access for the file codecs and tests, in TColor form.
  TColor GetPixelColor(int x, int y) const;

 private:
  void Changed();
  // Replaces size and pixels at once (used by loaders and Assign).
  void Adopt(int width, int height, std::vector<TPixel>&& pixels);
  friend class TBitmapAccess;

  int width_ = 0;
  int height_ = 0;
  std::vector<TPixel> pixels_;
  std::unique_ptr<TCanvas> canvas_;
  bool transparent_ = false;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
  bool monochrome_ = false;
};

}  // namespace zuvovez
