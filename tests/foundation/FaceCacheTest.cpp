// TZyFaceCache: faces stored and found by key, the bounds in faces and
// pixels with the least recently used face going first, and memos that
// never hand out a face the cache has dropped.
#include <gtest/gtest.h>

#include "zuvovez/foundation/ZyFaceCache.h"

namespace zuvovez {
namespace {

TEST(FaceCacheTest, FindsByWholeKeyAndRefusesWhatItCannotHold) {
  TZyFaceCache cache(8, 4000);
  TBitmap* a = cache.Add({1, 2, 3}, 10, 10);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Width(), 10);
  EXPECT_EQ(cache.Find({1, 2, 3}), a);
  // A key differs in any value, its length included.
  EXPECT_EQ(cache.Find({1, 2, 4}), nullptr);
  EXPECT_EQ(cache.Find({1, 2}), nullptr);
  EXPECT_EQ(cache.Find({1, 2, 3, 0}), nullptr);

  // No empty faces, none over a quarter of the pixels, no key that overflowed.
  EXPECT_EQ(cache.Add({2}, 0, 5), nullptr);
  EXPECT_EQ(cache.Add({3}, 40, 26), nullptr);
  TZyFaceKey tooLong;
  for (int i = 0; i <= TZyFaceKey::kMaxValues; ++i) tooLong.Add(i);
  EXPECT_TRUE(tooLong.Overflowed());
  EXPECT_EQ(cache.Add(tooLong, 2, 2), nullptr);
  EXPECT_EQ(cache.Find(tooLong), nullptr);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Pixels(), 100);
}

TEST(FaceCacheTest, DropsTheLeastRecentlyUsedFaceToStayInBounds) {
  // At most three faces ...
  TZyFaceCache byCount(3, 1 << 20);
  for (int i = 0; i < 3; ++i) byCount.Add({i}, 4, 4);
  ASSERT_NE(byCount.Find({0}), nullptr);  // 0 is now the most recent
  byCount.Add({3}, 4, 4);
  EXPECT_EQ(byCount.Count(), 3u);
  EXPECT_NE(byCount.Find({0}), nullptr);
  EXPECT_EQ(byCount.Find({1}), nullptr);  // the oldest went
  EXPECT_NE(byCount.Find({2}), nullptr);

  // ... and at most 1000 pixels: a 250-pixel face makes room for itself.
  TZyFaceCache byPixels(100, 1000);
  for (int i = 0; i < 4; ++i) byPixels.Add({i}, 10, 25);
  byPixels.Find({0});
  byPixels.Add({9}, 10, 25);
  EXPECT_EQ(byPixels.Pixels(), 1000);
  EXPECT_EQ(byPixels.Find({1}), nullptr);
  EXPECT_NE(byPixels.Find({0}), nullptr);

  // Storing under a key already held replaces that face.
  byPixels.Add({9}, 5, 5);
  EXPECT_EQ(byPixels.Find({9})->Width(), 5);
  EXPECT_EQ(byPixels.Pixels(), 3 * 250 + 25);
}

TEST(FaceCacheTest, MemoIsStaleOnceAnyFaceWasDropped) {
  TZyFaceCache cache(2, 1 << 20);
  TZyFaceMemo memo;
  TBitmap* a = cache.Add({1}, 4, 4);
  EXPECT_EQ(cache.Find({1}, memo), a);
  EXPECT_EQ(cache.Find({1}, memo), a);
  EXPECT_EQ(cache.Find({2}, memo), nullptr);
  EXPECT_EQ(cache.Find({1}, memo), a);
  // Two more faces push {1} out; the memo must not return it.
  cache.Add({2}, 4, 4);
  cache.Add({3}, 4, 4);
  EXPECT_EQ(cache.Find({1}, memo), nullptr);
  TBitmap* again = cache.Add({1}, 4, 4);
  EXPECT_EQ(cache.Find({1}, memo), again);
  TZyFaceCache::ClearAll();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Find({1}, memo), nullptr);
}

}  // namespace
}  // namespace zuvovez
