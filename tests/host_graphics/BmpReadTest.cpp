// Reading every supported BMP variant from files built byte by byte.
#include <gtest/gtest.h>

#include "tests/host_graphics/BmpTestImages.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/BmpCodec.h"

namespace zuvovez {
namespace {

using testing::BuildBmp;
using testing::TBmpLayout;

// Palette entries 0..4 (0x00RRGGBB) and the 3 x 2 picture most cases encode:
// top row red, lime, blue; bottom row white, black, red.
const std::vector<std::uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
// Listed from the top row down and left to right, the order in which Colors reads a bitmap,
// whatever order the file stores its rows in.
const std::vector<TColor> kPicture = {clRed, clLime, clBlue, clWhite, clBlack, clRed};

std::vector<TColor> Colors(const TBitmap& b) {
  std::vector<TColor> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.GetPixelColor(x, y));
  return out;
}

// One BMP layout and the pixels it must decode to. Fields left out of a layout keep the TBmpLayout
// defaults, so a case that gives no size is 3 x 2.
struct TVariant {
  const char* name;
  TBmpLayout layout;
  std::vector<TColor> expected;
};

std::vector<TVariant> Variants() {
  std::vector<TVariant> v;
  // Rows are stored bottom-up and padded to four bytes unless noted.
  v.push_back({"1 bit",
               {.bitCount = 1,
                .palette = {0x000000, 0xFFFFFF},
                .pixelData = {0b10100000, 0, 0, 0, 0b01100000, 0, 0, 0}},
               {clBlack, clWhite, clWhite, clWhite, clBlack, clWhite}});
  // The high half of a byte is the left pixel. 0x40, 0x10 gives indices 4, 0, 1, the bottom row
  // white, black, red; the last half byte is unused, and two more bytes pad the row to four.
  v.push_back({"4 bit",
               {.bitCount = 4,
                .palette = kPalette,
                .colorsUsed = 5,
                .pixelData = {0x40, 0x10, 0, 0, 0x12, 0x30, 0, 0}},
               kPicture});
  v.push_back({"8 bit",
               {.bitCount = 8, .palette = kPalette, .colorsUsed = 5, .pixelData = {4, 0, 1, 0, 1, 2, 3, 0}},
               kPicture});
  // A negative height stores the top row first, so the two rows of bytes are swapped compared with
  // the case above.
  v.push_back({"8 bit top-down",
               {.height = -2,
                .bitCount = 8,
                .palette = kPalette,
                .colorsUsed = 5,
                .pixelData = {1, 2, 3, 0, 4, 0, 1, 0}},
               kPicture});
  // Index 7 is outside the two entries. Both are white, so the expected black cannot have come
  // from the palette.
  v.push_back({"8 bit, an index beyond the palette is black",
               {.width = 1,
                .height = 1,
                .bitCount = 8,
                .palette = {0xFFFFFF, 0xFFFFFF},
                .colorsUsed = 2,
                .pixelData = {7, 0, 0, 0}},
               {clBlack}});
  // colorsUsed stays 0, which at 8 bits stands for all 256 entries, so index 200 is valid here.
  v.push_back({"8 bit with a full palette of 256 entries",
               {.width = 1,
                .height = 1,
                .bitCount = 8,
                .palette = std::vector<std::uint32_t>(256, 0x123456),
                .pixelData = {200, 0, 0, 0}},
               {RGB(0x12, 0x34, 0x56)}});
  // Each pixel is stored as blue, green, red: 0, 0, 255 is red. Three pixels take 9 bytes, and 3
  // bytes of padding bring the row to 12.
  v.push_back({"24 bit",
               {.bitCount = 24, .pixelData = {255, 255, 255, 0, 0,   0, 0,   0, 255, 0, 0, 0,
                                              0,   0,   255, 0, 255, 0, 255, 0, 0,   0, 0, 0}},
               kPicture});
  // The data is 21 bytes, 12 for the first stored row and 9 for the second, in place of 24. No
  // pixel is missing, so the file must still decode.
  v.push_back({"24 bit without the last row's padding",
               {.bitCount = 24,
                .pixelData = {255, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0}},
               kPicture});
  // Rows of 12 bytes need no padding. The 9s would show up in the colours if the fourth byte were
  // taken for a channel.
  v.push_back({"32 bit, fourth byte ignored",
               {.bitCount = 32, .pixelData = {255, 255, 255, 9, 0, 0,   0, 9, 0,   0, 255, 9,
                                              0,   0,   255, 9, 0, 255, 0, 9, 255, 0, 0,   9}},
               kPicture});
  // Pixels are little-endian words: 0xFF, 0x7F is 0x7FFF, white, and 0x00, 0x7C is 0x7C00, red. A
  // full five-bit channel of 31 must widen to 255 to equal the picture's colours.
  v.push_back({"16 bit 5-5-5",
               {.bitCount = 16,
                .pixelData = {0xFF, 0x7F, 0, 0, 0x00, 0x7C, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0}},
               kPicture});
  // BuildBmp puts these masks after the 40-byte header, so the pixel data starts 12 bytes later.
  // Green has six bits here, making lime 0x07E0 instead of 0x03E0.
  v.push_back({"16 bit 5-6-5 bit fields",
               {.bitCount = 16,
                .compression = 3,
                .masks = {0xF800, 0x07E0, 0x001F},
                .pixelData = {0xFF, 0xFF, 0, 0, 0x00, 0xF8, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0}},
               kPicture});
  // The masks put red in the lowest byte, the reverse of the usual order. The bytes form
  // 0x44332211, so red is 0x11, green 0x22 and blue 0x33, and 0x44 lies under no mask.
  v.push_back({"32 bit bit fields in a V5 header",
               {.headerSize = 124,
                .width = 1,
                .height = 1,
                .bitCount = 32,
                .compression = 3,
                .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                .pixelData = {0x11, 0x22, 0x33, 0x44}},
               {RGB(0x11, 0x22, 0x33)}});
  // Without bit fields the masks in the header are zero and unused, and the bytes are read as
  // blue, green, red.
  v.push_back(
      {"24 bit in a V4 header",
       {.headerSize = 108, .width = 1, .height = 1, .bitCount = 24, .pixelData = {0x11, 0x22, 0x33, 0}},
       {RGB(0x33, 0x22, 0x11)}});
  // This header has no field for the number of colours, and its palette entries take three bytes,
  // not four. The palette holds 5 entries instead of 256, and only the pixel data offset in the
  // file header shows where it ends.
  v.push_back({"8 bit with the OS/2 core header",
               {.headerSize = 12, .bitCount = 8, .palette = kPalette, .pixelData = {4, 0, 1, 0, 1, 2, 3, 0}},
               kPicture});
  // 0, 3 starts an absolute run of the indices 4, 0, 1, followed by a zero that pads it to an even
  // length. 0, 0 ends the row, the pairs 1, 1 and 1, 2 and 1, 3 are runs of one pixel, and 0, 1
  // ends the bitmap.
  v.push_back({"RLE8: absolute run, encoded runs, end of line, end of bitmap",
               {.bitCount = 8,
                .compression = 1,
                .palette = kPalette,
                .colorsUsed = 5,
                .pixelData = {0, 3, 4, 0, 1, 0, 0, 0, 1, 1, 1, 2, 1, 3, 0, 0, 0, 1}},
               kPicture});
  // 1, 4 paints the bottom-left pixel white and moves to x = 1. The delta 0, 2, 1, 1 goes one
  // right and one row up, so the blue pixel lands at the right end of the top row.
  v.push_back({"RLE8: a delta skips pixels, which keep palette entry 0",
               {.bitCount = 8,
                .compression = 1,
                .palette = kPalette,
                .colorsUsed = 5,
                .pixelData = {1, 4, 0, 2, 1, 1, 1, 3, 0, 1}},
               {clBlack, clBlack, clBlue, clWhite, clBlack, clBlack}});
  // 3, 0x40 alternates the indices 4 and 0 for three pixels: white, black, white. The absolute run
  // 0x12, 0x30 already fills two bytes and needs no padding byte.
  v.push_back({"RLE4: encoded run alternating two indices, absolute run",
               {.bitCount = 4,
                .compression = 2,
                .palette = kPalette,
                .colorsUsed = 5,
                .pixelData = {3, 0x40, 0, 0, 0, 3, 0x12, 0x30, 0, 1}},
               {clRed, clLime, clBlue, clWhite, clBlack, clWhite}});
  return v;
}

TEST(BmpReadTest, DecodesEveryVariant) {
  for (const TVariant& variant : Variants()) {
    SCOPED_TRACE(variant.name);
    std::vector<std::uint8_t> file = BuildBmp(variant.layout);
    TBitmap b;
    // ASSERT ends the whole test at the first variant that throws, since the checks below would
    // have nothing to compare.
    ASSERT_NO_THROW(b.LoadFromBytes(file, "test.bmp"));
    // A negative height only gives the row order; the bitmap must report its magnitude.
    const int w = variant.layout.width,
              h = variant.layout.height < 0 ? -variant.layout.height : variant.layout.height;
    EXPECT_EQ(b.Width(), w);
    EXPECT_EQ(b.Height(), h);
    EXPECT_EQ(Colors(b), variant.expected);
  }
}

TEST(BmpReadTest, OneBitBlackAndWhiteIsMonochromeOtherPalettesAreNot) {
  TBmpLayout layout{
      .width = 1, .height = 1, .bitCount = 1, .palette = {0x000000, 0xFFFFFF}, .pixelData = {0x80, 0, 0, 0}};
  TBitmap b;
  b.LoadFromBytes(BuildBmp(layout));
  EXPECT_TRUE(b.Monochrome());
  EXPECT_EQ(b.GetPixelColor(0, 0), clWhite);

  // Only the palette changes. The same bitmap is loaded again, so the monochrome setting from the
  // first load must not survive.
  layout.palette = {0x000000, 0xFF0000};
  b.LoadFromBytes(BuildBmp(layout));
  EXPECT_FALSE(b.Monochrome());
  EXPECT_EQ(b.GetPixelColor(0, 0), clRed);
}

struct TBadFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
  // Only the beginning of the error text is compared, so an entry may stop early, as the ones
  // ending in "exceeds" do.
  std::string message;
};

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> v, std::size_t size) {
  v.resize(size);
  return v;
}

std::vector<TBadFile> BadFiles() {
  // A 3 x 2 image, the default size, which sets the row and image ends that the RLE cases run
  // past.
  const TBmpLayout rle8{.bitCount = 8, .compression = 1, .palette = kPalette, .colorsUsed = 5};
  // 14 + 40 + 5 * 4 bytes precede the pixel data of the RLE8 files.
  const std::size_t rleStart = 74;
  auto rle = [&](std::vector<std::uint8_t> data) {
    TBmpLayout s = rle8;
    s.pixelData = std::move(data);
    return BuildBmp(s);
  };
  std::vector<TBadFile> v;
  v.push_back({"file header cut", {'B', 'M', 0, 0, 0, 0}, "bad.bmp: truncated file header"});
  // 30 bytes hold the 14-byte file header and only 16 of the 40 bytes of the info header.
  v.push_back({"info header cut", Truncated(BuildBmp({.pixelData = std::vector<std::uint8_t>(16)}), 30),
               "bad.bmp: truncated info header"});
  v.push_back({"header size", BuildBmp({.headerSize = 20}), "bad.bmp: unsupported header size 20"});
  v.push_back({"bit count 7", BuildBmp({.bitCount = 7}), "bad.bmp: unsupported bit count 7"});
  v.push_back({"compression 4", BuildBmp({.compression = 4}), "bad.bmp: unsupported compression 4"});
  v.push_back(
      {"RLE8 on 24 bits", BuildBmp({.compression = 1}), "bad.bmp: RLE8 compression with 24 bits a pixel"});
  v.push_back({"bit fields on 24 bits", BuildBmp({.compression = 3, .masks = {1, 2, 4}}),
               "bad.bmp: bit fields with 24 bits a pixel"});
  v.push_back({"zero width", BuildBmp({.width = 0}), "bad.bmp: bad image size 0 x 2"});
  v.push_back({"negative width", BuildBmp({.width = -3}), "bad.bmp: bad image size -3 x 2"});
  v.push_back(
      {"huge", BuildBmp({.width = 100000, .height = 100000}), "bad.bmp: image size 100000 x 100000 exceeds"});
  // The magnitude of INT32_MIN does not fit in 32 signed bits, so the height has to be widened
  // before it is negated. The message must show 2147483648.
  v.push_back({"most negative height", BuildBmp({.width = 1, .height = INT32_MIN}),
               "bad.bmp: image size 1 x 2147483648 exceeds"});
  // The file contains no palette at all, yet the error is about the count, so the count is checked
  // before any entries are read.
  v.push_back({"palette too large", BuildBmp({.bitCount = 8, .colorsUsed = 300}),
               "bad.bmp: palette of 300 colours for 8 bits a pixel"});
  // With colorsUsed at 0 the decoder expects 256 entries but finds five.
  v.push_back({"palette cut", BuildBmp({.bitCount = 8, .palette = kPalette}), "bad.bmp: truncated palette"});
  // One byte short: 3 x 2 pixels need at least 12 + 9 = 21 bytes, even without the last row's
  // padding.
  v.push_back({"pixels cut", BuildBmp({.bitCount = 24, .pixelData = std::vector<std::uint8_t>(20)}),
               "bad.bmp: truncated pixel data"});
  v.push_back({"run past the row", rle({4, 1, 0, 1}),
               "bad.bmp: RLE run beyond the end of a row at offset " + std::to_string(rleStart)});
  // One pixel is already placed, so three more would reach x = 4 in a row of 3. The offset is that
  // of the offending command, two bytes in, not of the pixel that fails.
  v.push_back({"absolute run past the row", rle({1, 1, 0, 3, 1, 2, 3, 0}),
               "bad.bmp: RLE run beyond the end of a row at offset " + std::to_string(rleStart + 2)});
  v.push_back({"delta past the image", rle({0, 2, 0, 5, 0, 1}),
               "bad.bmp: bad RLE delta at offset " + std::to_string(rleStart)});
  // Two ends of line use up both rows, so the run at byte 4 has no row left to go to.
  v.push_back({"run below the last row", rle({0, 0, 0, 0, 1, 1}),
               "bad.bmp: RLE data beyond the last row at offset " + std::to_string(rleStart + 4)});
  // The data stops after one full row with no end-of-bitmap mark. The offset is where the next
  // command should have begun.
  v.push_back({"data ends before the last row", rle({3, 1, 0, 0}),
               "bad.bmp: truncated RLE data at offset " + std::to_string(rleStart + 4)});
  // The run claims five indices and has two. Five would also overrun the row, so the missing data
  // must be noticed first.
  v.push_back({"absolute run cut", rle({0, 5, 1, 2}),
               "bad.bmp: truncated RLE data at offset " + std::to_string(rleStart)});
  return v;
}

TEST(BmpReadTest, MalformedFilesRaiseNamingFileAndFaultAndLeaveBitmapAlone) {
  for (const TBadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    // The size differs from the 3 x 2 default of the bad files, so a half-finished load would show
    // in the checks below.
    TBitmap b(2, 1);
    // Asks for the canvas first, so that the load fails on a bitmap whose canvas is already in
    // use.
    b.Canvas();
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    try {
      b.LoadFromBytes(bad.bytes, "bad.bmp");
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, bad.message.size()), bad.message) << e.what();
    }
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.Height(), 1);
    EXPECT_EQ(b.GetPixelColor(1, 0), clWhite);
    EXPECT_EQ(changes, 0);
  }
}

// Every prefix of a valid file fails cleanly (or, for the prefixes that only
// drop the last row's padding, decodes); none reads beyond the data.
TEST(BmpReadTest, EveryTruncationFailsCleanly) {
  for (const TVariant& variant : Variants()) {
    SCOPED_TRACE(variant.name);
    const std::vector<std::uint8_t> file = BuildBmp(variant.layout);
    for (std::size_t n = 0; n < file.size(); ++n) {
      // A separate vector of n bytes makes the data really end there, so a memory checker can
      // notice a read past it. At n = 0 the decoder may even be given a null pointer.
      std::vector<std::uint8_t> cut(file.begin(), file.begin() + n);
      try {
        DecodeBmp(cut.data(), cut.size(), "cut.bmp");
      } catch (const EInvalidGraphic& e) {
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("cut.bmp: ", 0), 0u) << e.what();
      }
    }
  }
}

// An early end of bitmap leaves the rest of the image to palette entry 0,
// so a few bytes of RLE can ask for any size. The decoder refuses sizes out
// of proportion to the data, names both, and a caller may raise the limit.
TEST(BmpReadTest, RleImagesAreBoundedByTheirDataUnlessTheCallerRaisesTheLimit) {
  auto rle = [](int w, int h, std::vector<std::uint8_t> data) {
    return BuildBmp({.width = w,
                     .height = h,
                     .bitCount = 8,
                     .compression = 1,
                     .palette = kPalette,
                     .colorsUsed = 5,
                     .pixelData = std::move(data)});
  };
  // A handful of bytes that once decoded to 7430 x 16131 pixels (480 MB).
  const std::vector<std::uint8_t> bomb = rle(7430, 16131, {2, 1, 0, 1});
  try {
    DecodeBmp(bomb.data(), bomb.size(), "bomb.bmp");
    ADD_FAILURE() << "decoded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "bomb.bmp: an RLE image of 7430 x 16131 pixels from 4 bytes of data exceeds the limit of 16777216 "
        "pixels");
  }
  // A picture whose data holds every row decodes at any reasonable size.
  std::vector<std::uint8_t> rows;
  // Each row is a run of 200 pixels of index 1, another 200 of index 2 and an end of line, which
  // fills the width of 400. Pixel 399 ends the first row and is therefore lime.
  for (int y = 0; y < 300; ++y) rows.insert(rows.end(), {200, 1, 200, 2, 0, 0});
  rows.insert(rows.end(), {0, 1});
  const std::vector<std::uint8_t> real = rle(400, 300, rows);
  const TDecodedImage image = DecodeBmp(real.data(), real.size(), "real.bmp");
  EXPECT_EQ(image.Pixels[399], 0x00FF00u);
  // The limit is the caller's to set.
  const std::int64_t saved = BmpRlePixelLimit();
  SetBmpRlePixelLimit(1000);
  // The data holds nothing but an end of bitmap, and the image has 10000 pixels: over the limit of
  // 1000, but within 20000.
  const std::vector<std::uint8_t> small = rle(100, 100, {0, 1});
  EXPECT_THROW(DecodeBmp(small.data(), small.size(), "small.bmp"), EInvalidGraphic);
  SetBmpRlePixelLimit(20000);
  EXPECT_EQ(DecodeBmp(small.data(), small.size(), "small.bmp").Pixels.size(), 10000u);
  SetBmpRlePixelLimit(saved);
}

}  // namespace
}  // namespace zuvovez
