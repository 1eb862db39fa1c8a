#include "zuvovez/foundation/ZyIntList.h"

#include <algorithm>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {
[[noreturn]] void IndexError() {
  throw Exception("TZyIntList index out of bounds");
}
}  // namespace

TZyIntList::TZyIntList() = default;

TZyIntList::~TZyIntList() {
  Clear();
}

std::int32_t TZyIntList::GetItem(int index) const {
  if (index < 0 || index >= count_) IndexError();
  return items_[index];
}

int TZyIntList::Add(std::int32_t value) {
  if (count_ == capacity_) Grow();
  items_[count_] = value;
  return count_++;
}

void TZyIntList::Delete(int index) {
  if (index < 0 || index >= count_) IndexError();
  std::copy(items_.get() + index + 1, items_.get() + count_, items_.get() + index);
  --count_;
}

void TZyIntList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

void TZyIntList::Grow() {
  const int delta = capacity_ > 64 ? capacity_ / 4 : capacity_ > 8 ? 16 : 4;
  // Near the limit the step overshoots it and SetCapacity reports the
  // overrun; the sum itself stays well inside the int range.
  SetCapacity(capacity_ + delta);
}

void TZyIntList::SetCapacity(int newCapacity) {
  if (newCapacity < count_ || newCapacity > kMaxListSize) throw Exception("TZyIntList Capacity overrun");
  if (newCapacity == capacity_) return;
  std::unique_ptr<std::int32_t[]> block;
  if (newCapacity > 0) {
    // Allocated before anything changes, so a failed allocation leaves the
    // list as it was.
    block = std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(newCapacity));
    std::copy(items_.get(), items_.get() + count_, block.get());
  }
  items_ = std::move(block);
  capacity_ = newCapacity;
}

void TZyIntList::SetCount(int newCount) {
  if (newCount < 0 || newCount > kMaxListSize) throw Exception("TZyIntList Count overrun");
  if (newCount > capacity_) SetCapacity(newCount);
  if (newCount > count_) std::fill(items_.get() + count_, items_.get() + newCount, 0);
  count_ = newCount;
}

}  // namespace zuvovez
