// TZyIntList: a growable array of 32-bit signed integers, kept in one
// contiguous block whose size is exactly the capacity.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/host/core/Object.h"

namespace zuvovez {

class TZyIntList : public TObject {
 public:
  // Largest count and capacity: hexadecimal 7FFFFFF items.
  static constexpr int kMaxListSize = 134217727;

  TZyIntList();
  ~TZyIntList() override;

  int GetCount() const { return count_; }
  int Count() const { return count_; }
  int Capacity() const { return capacity_; }

  // The item at index. An index outside 0 .. Count - 1 raises
  // "TZyIntList index out of bounds" instead of reading stray memory.
  std::int32_t GetItem(int index) const;
  // Appends value, growing first when the list is full; returns its index.
  int Add(std::int32_t value);
  // Removes the item at index; the items after it move down one place.
  // "TZyIntList index out of bounds" for an index outside 0 .. Count - 1.
  void Delete(int index);
  // Count 0, capacity 0: the storage is released.
  void Clear();

  // Reallocates to exactly newCapacity items, keeping the items.
  // "TZyIntList Capacity overrun" below Count or above kMaxListSize.
  void SetCapacity(int newCapacity);
  // Grows or shrinks the list; new places are 0. Capacity grows to newCount
  // when needed. "TZyIntList Count overrun" below 0 or above kMaxListSize.
  void SetCount(int newCount);

 protected:
  // Adds 4 to a capacity of up to 8, 16 up to 64, a quarter above that.
  virtual void Grow();

 private:
  int count_ = 0;
  int capacity_ = 0;
  std::unique_ptr<std::int32_t[]> items_;
};

}  // namespace zuvovez
