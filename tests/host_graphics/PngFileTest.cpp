// PNG reading of the colour types other writers produce, writing as 8-bit
// RGB, and the errors of damaged files.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/PngCodec.h"

namespace zuvovez {
namespace {

// A PNG of the given libpng format written by libpng itself.
std::vector<std::uint8_t> WritePng(int w, int h, png_uint_32 format, const void* pixels,
                                   const void* colormap = nullptr, int colormapEntries = 0) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = format;
  image.colormap_entries = colormapEntries;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap));
  std::vector<std::uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap));
  out.resize(size);
  return out;
}

std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void PutBE32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

TEST(PngFileTest, ReadsGreyPaletteAndAlphaImagesAsRgb) {
  const std::uint8_t grey[] = {0x00, 0x80, 0xFF};
  const std::uint8_t rgba[] = {0xFF, 0x00, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x80, 0x00, 0x00, 0xFF, 0x00};
  const std::uint8_t indices[] = {2, 0, 1};
  const std::uint8_t colormap[] = {0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x00};
  struct TCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::vector<TColor> expected;
  } cases[] = {
      {"grey", WritePng(3, 1, PNG_FORMAT_GRAY, grey), {clBlack, RGB(0x80, 0x80, 0x80), clWhite}},
      // Alpha is dropped; the colour of a pixel stays as stored.
      {"RGBA", WritePng(3, 1, PNG_FORMAT_RGBA, rgba), {clRed, RGB(0x10, 0x20, 0x30), clBlue}},
      {"palette",
       WritePng(3, 1, PNG_FORMAT_RGB_COLORMAP, indices, colormap, 3),
       {clGreen, RGB(0x11, 0x22, 0x33), clWhite}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap b;
    ASSERT_NO_THROW(b.LoadFromBytes(c.file, "t.png"));
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 1);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.GetPixelColor(x, 0), c.expected[x]) << "x=" << x;
  }
}

TEST(PngFileTest, WritesEightBitRgbThatReadsBackExactly) {
  TBitmap b(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) b.ScanLine(y)[x] = ColorToPixel(RGB(x * 50, y * 100, 255 - x * 7 - y));
  std::vector<std::uint8_t> png = b.SaveToPngBytes();
  ASSERT_TRUE(IsPngData(png.data(), png.size()));
  // IHDR: width, height, bit depth 8, colour type 2 (RGB).
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[19], 5);
  EXPECT_EQ(png[23], 3);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  TBitmap c;
  c.LoadFromBytes(png);
  ASSERT_EQ(c.Width(), 5);
  ASSERT_EQ(c.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(c.GetPixelColor(x, y), b.GetPixelColor(x, y));
}

TEST(PngFileTest, DamagedFilesRaiseNamingTheFileAndLeaveBitmapAlone) {
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<std::uint8_t> good = WritePng(2, 2, PNG_FORMAT_RGB, rgb);

  std::vector<std::uint8_t> badCrc = good;
  badCrc[good.size() - 20] ^= 0x55;  // inside the image data chunk

  // IHDR claims 40000 x 40000 with a valid CRC: the size guard must refuse it
  // before anything is allocated.
  std::vector<std::uint8_t> huge = good;
  PutBE32(&huge[16], 40000);
  PutBE32(&huge[20], 40000);
  PutBE32(&huge[29], Crc(&huge[12], 17));

  // 16000 x 16000 passes the size guard, but its data would have to inflate
  // from a few bytes to 768 MB: refused before the pixels are allocated.
  std::vector<std::uint8_t> unfillable = good;
  PutBE32(&unfillable[16], 16000);
  PutBE32(&unfillable[20], 16000);
  PutBE32(&unfillable[29], Crc(&unfillable[12], 17));

  struct TCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string message;
  } cases[] = {
      {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8),
       "damaged.png: bad PNG header"},
      {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
       "damaged.png: bad PNG header"},
      {"cut in the data", std::vector<std::uint8_t>(good.begin(), good.end() - 16),
       "damaged.png: bad PNG data"},
      {"corrupt data", badCrc, "damaged.png: bad PNG data"},
      {"huge", huge, "damaged.png: image size 40000 x 40000 exceeds"},
      {"more than the file holds", unfillable,
       "damaged.png: a PNG image of 16000 x 16000 pixels needs at least 768016000 bytes of image data, more "
       "than a file of " +
           std::to_string(good.size()) + " bytes can hold"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap b(1, 1);
    try {
      b.LoadFromBytes(c.file, "damaged.png");
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
    }
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.GetPixelColor(0, 0), clWhite);
  }
}

// The bound on what a file can hold must not refuse real files that
// compress as well as deflate allows: a large image of one colour.
TEST(PngFileTest, ReadsAnImageThatCompressesToAThousandthOfItsData) {
  const std::vector<std::uint8_t> black(2000 * 2000, 0);
  const std::vector<std::uint8_t> file = WritePng(2000, 2000, PNG_FORMAT_GRAY, black.data());
  ASSERT_LT(file.size() * 1000, 2000u * 2001u);  // rows and their filter bytes
  TBitmap b;
  ASSERT_NO_THROW(b.LoadFromBytes(file, "black.png"));
  EXPECT_EQ(b.Width(), 2000);
  EXPECT_EQ(b.GetPixelColor(1999, 1999), clBlack);
}

}  // namespace
}  // namespace zuvovez
