// TZyFaceKey and TZyFaceCache: pictures a component draws again and again
// with the same result (an LED's lit or unlit face in one colour and size),
// kept after the first drawing so that later paints copy them with one blit.
//
// A key lists every value the picture depends on; two requests with equal
// keys must draw the same pixels, so a component puts into the key each
// property, colour (resolved) and size that its drawing reads. The cache is
// bounded in faces and in pixels and drops the least recently used face
// when a new one would exceed either bound.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

class TZyFaceKey {
 public:
  static constexpr int kMaxValues = 15;

  TZyFaceKey() = default;
  // The values in order. A key holds at most kMaxValues; a key given more is
  // marked as overflowing, and a cache stores and finds nothing under it.
  TZyFaceKey(std::initializer_list<std::int64_t> values) {
    const std::size_t n = std::min<std::size_t>(values.size(), kMaxValues);
    std::copy_n(values.begin(), n, values_.begin());
    count_ = static_cast<std::int64_t>(std::min<std::size_t>(values.size(), kMaxValues + 1));
  }
  TZyFaceKey& Add(std::int64_t value) {
    if (count_ < kMaxValues) values_[static_cast<std::size_t>(count_)] = value;
    if (count_ <= kMaxValues) ++count_;
    return *this;
  }

  bool Overflowed() const { return count_ > kMaxValues; }
  // The values past the count are zero in every key, so the first count
  // of them decide.
  bool operator==(const TZyFaceKey& other) const {
    return count_ == other.count_ &&
           std::equal(values_.begin(), values_.begin() + std::min<std::int64_t>(count_, kMaxValues),
                      other.values_.begin());
  }
  std::size_t Hash() const;

 private:
  std::array<std::int64_t, kMaxValues> values_{};
  std::int64_t count_ = 0;
};

// What a component remembers of the face it showed last: the face, the key
// the cache holds it under, and the cache's generation at the time. While
// the cache has dropped no face since, both stay valid, and an equal key
// finds the same face without a search.
struct TZyFaceMemo {
  const TZyFaceKey* key = nullptr;
  TBitmap* face = nullptr;
  std::uint64_t* lastUse = nullptr;  // the cache's record of the face's last use
  std::uint64_t generation = 0;
};

class TZyFaceCache {
 public:
  // At most maxFaces faces of together at most maxPixels pixels.
  TZyFaceCache(std::size_t maxFaces, std::int64_t maxPixels);
  ~TZyFaceCache();
  TZyFaceCache(const TZyFaceCache&) = delete;
  TZyFaceCache& operator=(const TZyFaceCache&) = delete;

  // The face stored under key, or nullptr.
  TBitmap* Find(const TZyFaceKey& key);
  // The same, looking first at the face the memo holds and updating it.
  TBitmap* Find(const TZyFaceKey& key, TZyFaceMemo& memo);
  // A new face of width x height stored under key, for the caller to draw
  // at once (its pixels start white). Returns nullptr, storing nothing, for
  // an empty size, an overflowing key, or a face larger than a quarter of
  // the cache's pixels: the caller then draws without the cache.
  TBitmap* Add(const TZyFaceKey& key, int width, int height);
  void Clear();
  // Clears every cache there is: frees their memory, and lets a test draw
  // a reference picture that owes nothing to faces drawn earlier.
  static void ClearAll();

  std::size_t Count() const { return faces_.size(); }
  std::int64_t Pixels() const { return pixels_; }

 private:
  struct THash {
    std::size_t operator()(const TZyFaceKey& key) const { return key.Hash(); }
  };
  struct TFace {
    std::unique_ptr<TBitmap> bitmap;
    std::uint64_t lastUse = 0;
  };
  void EvictOne();

  std::size_t maxFaces_;
  std::int64_t maxPixels_;
  std::int64_t pixels_ = 0;
  std::uint64_t clock_ = 0;
  // Changes whenever a face is dropped, which makes every memo stale.
  std::uint64_t generation_ = 1;
  std::unordered_map<TZyFaceKey, TFace, THash> faces_;
};

}  // namespace zuvovez
