// Loading and saving bitmaps through files: format by content on reading,
// by extension on writing, and the file errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {
namespace {

namespace fs = std::filesystem;

// Sends one small picture through files and byte buffers and compares what comes back pixel by
// pixel. The fixture gives each test its own scratch directory and a fresh 7 x 3 picture, and
// removes the directory afterwards. Successful loads mostly go into a separate bitmap, so the
// picture stays as the reference; the failing loads target the picture itself to show that it
// survives them.
class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running in parallel do not
    // delete each other's files.
    dir_ = fs::temp_directory_path() /
           ("zuvovez-image-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
    // An odd width exercises the row padding of BMP files.
    picture_.SetSize(7, 3);
    // Each channel stays within a byte: red reaches 6 * 36 = 216, green 2 * 120 = 240 and blue 7 *
    // 30 = 210.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) picture_.ScanLine(y)[x] = ColorToPixel(RGB(x * 36, y * 120, (x ^ y) * 30));
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A failed ASSERT leaves only this helper, not the calling test. Sizes are compared first so
  // that the loops stay inside both bitmaps.
  static void ExpectSamePixels(const TBitmap& a, const TBitmap& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        ASSERT_EQ(a.GetPixelColor(x, y), b.GetPixelColor(x, y)) << x << "," << y;
  }

  fs::path dir_;
  TBitmap picture_;
};

TEST_F(ImageFileTest, RoundTripsThroughBothFormatsWhateverTheCaseOfTheExtension) {
  for (const char* name : {"a.bmp", "b.png", "C.BMP", "D.Png"}) {
    SCOPED_TRACE(name);
    picture_.SaveToFile(Path(name));
    TBitmap back;
    back.LoadFromFile(Path(name));
    ExpectSamePixels(picture_, back);
  }
  // The extension chose the format.
  std::ifstream bmp(Path("a.bmp"), std::ios::binary), png(Path("b.png"), std::ios::binary);
  EXPECT_EQ(bmp.get(), 'B');
  EXPECT_EQ(png.get(), 0x89);
}

TEST_F(ImageFileTest, ReadingGoesByContentNotByName) {
  std::vector<std::uint8_t> png = picture_.SaveToPngBytes();
  // The temporary stream is closed at the end of this statement, so the bytes are on file before
  // the load below.
  std::ofstream(Path("really-png.bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  TBitmap back;
  back.LoadFromFile(Path("really-png.bmp"));
  ExpectSamePixels(picture_, back);
}

TEST_F(ImageFileTest, MonochromeBitmapsAreWrittenWithOneBitAPixel) {
  picture_.SetMonochrome(true);
  std::vector<std::uint8_t> bmp = picture_.SaveToBmpBytes();
  ASSERT_GT(bmp.size(), 30u);
  // Offset 28 is the 14-byte file header plus 14 bytes into the info header.
  EXPECT_EQ(bmp[28], 1);  // bits a pixel
  TBitmap back;
  back.LoadFromBytes(bmp);
  EXPECT_TRUE(back.Monochrome());
  // One bit can tell only two colours apart, so this holds only if SetMonochrome had already
  // reduced the picture's own pixels.
  ExpectSamePixels(picture_, back);

  // A colour bitmap loaded over a monochrome one is no longer monochrome.
  back.LoadFromBytes(TBitmap(2, 2).SaveToBmpBytes());
  EXPECT_FALSE(back.Monochrome());
}

TEST_F(ImageFileTest, WriteErrorsNameThePath) {
  const std::string gif = Path("picture.gif");
  try {
    picture_.SaveToFile(gif);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(std::string(e.what()).find(gif), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\".gif\""), std::string::npos) << e.what();
  }
  // The format is refused before the file is created, so no empty file is left behind.
  EXPECT_FALSE(fs::exists(gif));
  EXPECT_THROW(picture_.SaveToFile(Path("no-extension")), EInvalidGraphic);

  const std::string noDir = Path("missing/dir/out.png");
  try {
    picture_.SaveToFile(noDir);
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(noDir), std::string::npos) << e.what();
  }

  EXPECT_THROW(TBitmap().SaveToFile(Path("empty.png")), EInvalidGraphic);
  EXPECT_FALSE(fs::exists(Path("empty.png")));
}

TEST_F(ImageFileTest, ReadErrorsNameThePathAndLeaveTheBitmapAlone) {
  const std::string missing = Path("missing.bmp");
  try {
    picture_.LoadFromFile(missing);
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }

  // On some systems a directory can be opened and fails only when read, so this covers a different
  // path from the missing file.
  try {
    picture_.LoadFromFile(dir_.string());
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(dir_.string()), std::string::npos) << e.what();
  }

  const std::string text = Path("notes.png");
  std::ofstream(text) << "not an image at all";
  try {
    picture_.LoadFromFile(text);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(std::string(e.what()), text + ": unknown image format (neither BMP nor PNG)");
  }

  const std::string empty = Path("empty.bmp");
  // Braces are needed: with parentheses this would declare a new variable called empty.
  std::ofstream{empty};
  EXPECT_THROW(picture_.LoadFromFile(empty), EInvalidGraphic);
  // The last pixel, (216, 240, 120), is still the one from SetUp after four failed loads.
  EXPECT_EQ(picture_.Width(), 7);
  EXPECT_EQ(picture_.GetPixelColor(6, 2), RGB(6 * 36, 240, (6 ^ 2) * 30));
}

}  // namespace
}  // namespace zuvovez
