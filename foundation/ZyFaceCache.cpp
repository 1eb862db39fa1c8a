#include "zuvovez/foundation/ZyFaceCache.h"

#include <algorithm>
#include <vector>

namespace zuvovez {

// --- TZyFaceKey --------------------------------------------------------------------------

std::size_t TZyFaceKey::Hash() const {
  // Each value times its own odd constant, summed, then mixed: the products
  // do not depend on each other, and keys that differ in one value (a
  // colour, a state) still differ all over the word.
  std::uint64_t h = static_cast<std::uint64_t>(count_);
  std::uint64_t k = 0x9E3779B97F4A7C15ull;
  for (std::int64_t v : values_) {
    h += static_cast<std::uint64_t>(v) * k;
    k += 0xD6E8FEB86659FD92ull;
  }
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

// --- TZyFaceCache ------------------------------------------------------------------------

namespace {
// Every cache alive, for ClearAll. Caches are few and long-lived (one per
// component class), so a plain list serves.
std::vector<TZyFaceCache*>& AllCaches() {
  static std::vector<TZyFaceCache*> caches;
  return caches;
}
}  // namespace

TZyFaceCache::TZyFaceCache(std::size_t maxFaces, std::int64_t maxPixels)
    : maxFaces_(std::max<std::size_t>(maxFaces, 1)), maxPixels_(std::max<std::int64_t>(maxPixels, 1)) {
  AllCaches().push_back(this);
}

TZyFaceCache::~TZyFaceCache() {
  auto& all = AllCaches();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

TBitmap* TZyFaceCache::Find(const TZyFaceKey& key) {
  if (key.Overflowed()) return nullptr;
  auto it = faces_.find(key);
  if (it == faces_.end()) return nullptr;
  it->second.lastUse = ++clock_;
  return it->second.bitmap.get();
}

TBitmap* TZyFaceCache::Find(const TZyFaceKey& key, TZyFaceMemo& memo) {
  if (memo.face && memo.generation == generation_ && *memo.key == key) {
    *memo.lastUse = ++clock_;
    return memo.face;
  }
  memo = TZyFaceMemo{};
  if (key.Overflowed()) return nullptr;
  auto it = faces_.find(key);
  if (it == faces_.end()) return nullptr;
  it->second.lastUse = ++clock_;
  memo = TZyFaceMemo{&it->first, it->second.bitmap.get(), &it->second.lastUse, generation_};
  return memo.face;
}

TBitmap* TZyFaceCache::Add(const TZyFaceKey& key, int width, int height) {
  if (key.Overflowed() || width <= 0 || height <= 0) return nullptr;
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels > maxPixels_ / 4) return nullptr;
  auto old = faces_.find(key);
  if (old != faces_.end()) {
    pixels_ -= std::int64_t{old->second.bitmap->Width()} * old->second.bitmap->Height();
    faces_.erase(old);
    ++generation_;
  }
  while (!faces_.empty() && (faces_.size() >= maxFaces_ || pixels_ + pixels > maxPixels_)) EvictOne();
  TFace face;
  face.bitmap = std::make_unique<TBitmap>(width, height);
  face.lastUse = ++clock_;
  TBitmap* bitmap = face.bitmap.get();
  faces_.emplace(key, std::move(face));
  pixels_ += pixels;
  return bitmap;
}

void TZyFaceCache::Clear() {
  faces_.clear();
  pixels_ = 0;
  ++generation_;
}

void TZyFaceCache::ClearAll() {
  for (TZyFaceCache* cache : AllCaches()) cache->Clear();
}

void TZyFaceCache::EvictOne() {
  // A scan for the oldest face: it runs only when the cache is full, over at
  // most maxFaces entries.
  auto oldest = std::min_element(faces_.begin(), faces_.end(), [](const auto& a, const auto& b) {
    return a.second.lastUse < b.second.lastUse;
  });
  pixels_ -= std::int64_t{oldest->second.bitmap->Width()} * oldest->second.bitmap->Height();
  faces_.erase(oldest);
  ++generation_;
}

}  // namespace zuvovez
