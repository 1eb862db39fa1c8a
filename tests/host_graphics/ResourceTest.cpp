// The built-in resource table, lookup by name and the cursor masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/CursorImage.h"
#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {
namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ResourceTest, EveryResourceIsFoundByAnyCaseOfItsName) {
  // The lookup is a binary search, so this also checks that the generated
  // table is in the order the search expects, whatever names it holds.
  ASSERT_FALSE(BuiltinResources().empty());
  for (const TResourceImage& r : BuiltinResources()) {
    SCOPED_TRACE(r.Name);
    // This compares addresses: the lookup must return the table's own entry. Two entries under one
    // name would fail here too, since a search can return just one of them. The loop variable must
    // stay a reference for &r to mean that entry.
    EXPECT_EQ(FindResource(r.Name), &r);
    EXPECT_EQ(FindResource(Lower(r.Name)), &r);
    ASSERT_NE(r.Pixels, nullptr);
    EXPECT_GT(r.Width, 0);
    EXPECT_GT(r.Height, 0);
  }
  EXPECT_EQ(FindResource("ZyTeSt"), FindResource("ZYTEST"));
  // One character less, one more and no characters at all must miss, so a match on a mere prefix
  // is not enough.
  EXPECT_EQ(FindResource("ZYTES"), nullptr);
  EXPECT_EQ(FindResource("ZYTEST_"), nullptr);
  EXPECT_EQ(FindResource(""), nullptr);
}

TEST(ResourceTest, LoadsTheTestImageWithItsColours) {
  TBitmap b;
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.LoadFromResourceName("zyTest");
  // Setting the size and the pixels together counts as a single change, so a listener is not
  // called for a half-loaded bitmap.
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(b.Width(), 4);
  ASSERT_EQ(b.Height(), 3);
  const TColor expected[3][4] = {{clRed, clLime, clBlue, clWhite},
                                 {clBlack, clMaroon, clRed, static_cast<TColor>(0x00336699)},
                                 {clYellow, clTeal, clTeal, clFuchsia}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.GetPixelColor(x, y), expected[y][x]) << x << "," << y;
}

TEST(ResourceTest, AMissingNameOrACursorNameRaisesNamingTheResource) {
  // The first name does not exist at all, the second exists but is a cursor. Both give the same
  // error, with the name spelled as the caller passed it.
  for (const char* name : {"NO_SUCH_IMAGE", "zytestcur"}) {
    SCOPED_TRACE(name);
    TBitmap b(2, 2);
    try {
      b.LoadFromResourceName(name);
      ADD_FAILURE() << "no error";
    } catch (const EResNotFound& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Resource \"") + name + "\" not found");
    }
    // A failed load must leave the bitmap as it was, here still 2 wide.
    EXPECT_EQ(b.Width(), 2);
  }
  try {
    TCursorImage::FromResourceName("zytest");
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(std::string(e.what()), "Cursor \"zytest\" not found");
  }
}

TEST(ResourceTest, CursorMasksAndArgbFollowTheClassicRules) {
  const TCursorImage cursor = TCursorImage::FromResourceName("ZyTestCur");
  ASSERT_EQ(cursor.Width(), 32);
  ASSERT_EQ(cursor.Height(), 32);
  EXPECT_EQ(cursor.HotX(), 1);
  EXPECT_EQ(cursor.HotY(), 1);
  const std::vector<std::uint8_t> andMask = cursor.AndMask(), xorMask = cursor.XorMask();
  const std::vector<std::uint32_t> argb = cursor.Argb();
  ASSERT_EQ(andMask.size(), 32u * 4);
  ASSERT_EQ(xorMask.size(), 32u * 4);
  // Masks hold one bit per pixel, 4 bytes per row, with the leftmost pixel in the highest bit. For
  // x = 10 that is byte 1 of the row, shifted right by 5.
  auto bit = [&](const std::vector<std::uint8_t>& m, int x, int y) {
    return (m[y * 4 + x / 8] >> (7 - x % 8)) & 1;
  };
  // An AND bit of 1 keeps the screen and a XOR bit of 1 flips it: 1,0 is transparent, 0,0 black,
  // 0,1 white and 1,1 inverts. ARGB cannot express inversion, so those pixels get a fixed opaque
  // colour, black by default. The last two cases sit on either side of the square's edge.
  struct {
    int x, y, andBit, xorBit;
    std::uint32_t argb;
  } cases[] = {
      {0, 0, 1, 0, 0x00000000u},    // transparent
      {1, 1, 0, 0, 0xFF000000u},    // black tip
      {2, 3, 0, 1, 0xFFFFFFFFu},    // white body
      {10, 20, 1, 1, 0xFF000000u},  // inverting square
      {13, 23, 1, 1, 0xFF000000u}, {14, 23, 1, 0, 0x00000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(bit(andMask, c.x, c.y), c.andBit);
    EXPECT_EQ(bit(xorMask, c.x, c.y), c.xorBit);
    EXPECT_EQ(argb[c.y * 32 + c.x], c.argb);
  }
  EXPECT_EQ(cursor.Argb(0xFF808080u)[20 * 32 + 10], 0xFF808080u);
}

}  // namespace
}  // namespace zuvovez
