// The resource compiler's parser: what it accepts and the message for each
// kind of mistake.
#include <gtest/gtest.h>

#include "resources/compiler/ResourceParser.h"

namespace zuvovez {
namespace {

using rc::ParseResourceText;
using rc::TParsedImage;
using rc::TResourceError;

// Hands back the message text itself, so the table below can compare it exactly. A mistake that
// the parser lets through yields "(accepted)", which matches no expected message. Exceptions of
// other types are not caught here and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    ParseResourceText(text, "f.zyimg");
  } catch (const TResourceError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(ResourceCompilerTest, ParsesImagesAndCursorsWithCommentsAndCrLf) {
  // The first image uses CR LF line ends and the cursor plain LF, in one text. '#' has two roles:
  // it starts a comment on the first line and after Bar1, but it is an ordinary colour character
  // in the colour line and in the rows "#.L" and "L.#".
  const std::string text =
      "# two images\r\n"
      "\r\n"
      "image Bar1   # trailing comment\r\n"
      "size 3 2\r\n"
      "colour # clGreen\r\n"
      "colour . $00123456\r\n"
      "colour L cllime\r\n"
      "pixels\r\n"
      "#.L\r\n"
      "L.#\r\n"
      "end\r\n"
      "cursor C1 31 0\n"
      "size 32 32\n"
      "colour . transparent\n"
      "colour x invert\n"
      "colour w clWhite\n"
      "pixels\n" +
      std::string("x") + std::string(30, '.') + "w\n" +
      [] {
        // The first cursor row is x, 30 dots and w, which makes 32 characters. These 31 rows bring
        // the height to the required 32.
        std::string rows;
        for (int i = 1; i < 32; ++i) rows += std::string(32, '.') + "\n";
        return rows;
      }() +
      "end\n";
  std::vector<TParsedImage> images = ParseResourceText(text, "f.zyimg");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].Name, "Bar1");
  EXPECT_FALSE(images[0].Cursor);
  EXPECT_EQ(images[0].Line, 3);
  // Pixels run row by row from the top, with blue in the high byte and red in the low one. The
  // lower-case cllime still gives 0x00FF00, so colour names ignore case.
  EXPECT_EQ(images[0].Pixels,
            (std::vector<std::int32_t>{0x008000, 0x123456, 0x00FF00, 0x00FF00, 0x123456, 0x008000}));
  EXPECT_TRUE(images[1].Cursor);
  EXPECT_EQ(images[1].HotX, 31);
  EXPECT_EQ(images[1].HotY, 0);
  EXPECT_EQ(images[1].Pixels[0], rc::kInvertValue);
  EXPECT_EQ(images[1].Pixels[1], rc::kTransparentValue);
  EXPECT_EQ(images[1].Pixels[31], 0xFFFFFF);
}

// Lines holding only whitespace of any kind are blank wherever a directive
// may stand; before, \v and \f lines reached the keyword check with no word.
TEST(ResourceCompilerTest, LinesOfAnyWhitespaceAreBlank) {
  for (const char* blank : {"\r", "\v", "\f", " \t\v\f\r", "\r\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(blank)));
    const std::string b = std::string(blank) + "\n";
    // The blank line goes before each directive and after the last, but not between "pixels" and
    // the row, because there a line is taken as pixel data.
    const std::string text =
        b + "image A\n" + b + "size 1 1\n" + b + "colour . clRed\n" + b + "pixels\n.\n" + b + "end\n" + b;
    std::vector<TParsedImage> images;
    ASSERT_NO_THROW(images = ParseResourceText(text, "f.zyimg"));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Pixels, std::vector<std::int32_t>{0x0000FF});
  }
}

TEST(ResourceCompilerTest, RejectsMistakesWithFileLineAndProblem) {
  const std::string head = "image A\nsize 3 1\ncolour . clBlack\n";
  struct {
    std::string text, message;
  } cases[] = {
      {"size 3 1\n", "f.zyimg:1: expected 'image' or 'cursor', found 'size'"},
      {"image A B\n", "f.zyimg:1: expected 'image NAME'"},
      {"image A-1\n", "f.zyimg:1: bad resource name 'A-1' (letters, digits and _ only)"},
      {"image A\nsize 0 1\n", "f.zyimg:2: bad size 0 x 1"},
      {"image A\nsize x 1\n", "f.zyimg:2: bad width 'x'"},
      {"image A\npixels\n", "f.zyimg:2: 'pixels' before 'size'"},
      {"image A\nsize 1 1\nshade . clRed\n", "f.zyimg:3: unknown keyword 'shade'"},
      {head + "colour r clReddish\n", "f.zyimg:4: unknown colour 'clReddish'"},
      {head + "colour r $01000000\n", "f.zyimg:4: colour '$01000000' is not a plain RGB value $00BBGGRR"},
      {head + "colour r $12G\n", "f.zyimg:4: bad colour '$12G'"},
      {head + "colour . clRed\n", "f.zyimg:4: colour character '.' defined twice"},
      {head + "colour rr clRed\n", "f.zyimg:4: expected 'colour C VALUE' with a single character C"},
      {head + "colour t transparent\n", "f.zyimg:4: 'transparent' is only for cursors"},
      {head + "pixels\n....\nend\n", "f.zyimg:5: row 1 has 4 characters, expected 3"},
      {head + "pixels\n.x.\nend\n", "f.zyimg:5: undefined colour character 'x' in row 1 column 2"},
      {head + "pixels\n...\n...\nend\n", "f.zyimg:6: expected 'end' after 1 rows, found '...'"},
      {head + "pixels\n...\n", "f.zyimg:5: missing end of A"},
      {"image A\nsize 3 2\ncolour . clBlack\npixels\n...\nend\n", "f.zyimg:6: expected 2 rows, found 1"},
      {"image A\nsize 3 2\ncolour . clBlack\npixels\n...\n",
       "f.zyimg:5: expected 2 rows, found 1 (missing end)"},
      {head, "f.zyimg:3: missing 'pixels' and 'end' of A"},
      {"cursor C 1\n", "f.zyimg:1: expected 'cursor NAME HOTX HOTY'"},
      {"cursor C 1 1\nsize 16 16\n", "f.zyimg:2: a cursor is 32 x 32, not 16 x 16"},
      {"cursor C 1 1\nsize 32 32\ncolour r clRed\n",
       "f.zyimg:3: cursor pixels are clBlack, clWhite, transparent or invert, not 'clRed'"},
      {"cursor C 32 0\nsize 32 32\npixels\n", "f.zyimg:1: hot spot 32,0 outside the cursor"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

TEST(ResourceCompilerTest, ARowSpellingEndIsARowWhenItsCharactersAreColours) {
  // The size asks for 2 rows of 3 characters, so the first two "end" lines are pixels and the
  // third closes the image. In the table above e, n and d are not colours, and there an early
  // "end" is reported as a missing row instead.
  const std::string text =
      "image E\nsize 3 2\ncolour e clRed\ncolour n clLime\ncolour d clBlue\npixels\nend\nend\nend\n";
  std::vector<TParsedImage> images = ParseResourceText(text, "f.zyimg");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Pixels,
            (std::vector<std::int32_t>{0x0000FF, 0x00FF00, 0xFF0000, 0x0000FF, 0x00FF00, 0xFF0000}));
}

TEST(ResourceCompilerTest, NamesMustDifferOtherwiseThanByCaseAcrossFiles) {
  const std::string one = "image Num13x24\nsize 1 1\ncolour . clBlack\npixels\n.\nend\n";
  const std::string two = "# other\nimage NUM13X24\nsize 1 1\ncolour . clBlack\npixels\n.\nend\n";
  const std::string three = "image LI_RND\nsize 1 1\ncolour . clBlack\npixels\n.\nend\n";
  std::vector<TParsedImage> images = ParseResourceText(one, "a.zyimg");
  // LI_RND is appended after Num13x24, so finding it first below proves that the call reordered
  // the list.
  for (auto& i : ParseResourceText(three, "c.zyimg")) images.push_back(i);
  rc::SortAndCheckNames(images);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].Name, "LI_RND");  // sorted by upper-case name
  // The newcomer is reported as the duplicate and the earlier entry as the definition. Its line is
  // 2 because a comment precedes it, and both names keep the spelling of their own file.
  for (auto& i : ParseResourceText(two, "b.zyimg")) images.push_back(i);
  try {
    rc::SortAndCheckNames(images);
    ADD_FAILURE() << "no error";
  } catch (const TResourceError& e) {
    EXPECT_EQ(std::string(e.what()),
              "b.zyimg:2: duplicate resource name 'NUM13X24' (already defined as 'Num13x24' at a.zyimg:1)");
  }
}

}  // namespace
}  // namespace zuvovez
