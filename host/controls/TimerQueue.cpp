/*
 * Holds timers in two maps that must change together: queue_ sorts them by due time, and index_
 * finds a timer's key for cancelling.
 */
#include "zuvovez/host/controls/TimerQueue.h"

namespace zuvovez {

void TTimerQueue::Schedule(TTimer* timer, std::int64_t dueMs) {
  Cancel(timer);
  // The sequence number keeps keys unique; without it, a second timer due at the same millisecond
  // would not be inserted.
  Key key{dueMs, seq_++};
  queue_.emplace(key, timer);
  index_.emplace(timer, key);
}

void TTimerQueue::Cancel(const TTimer* timer) {
  auto it = index_.find(timer);
  if (it == index_.end()) return;
  queue_.erase(it->second);
  index_.erase(it);
}

std::optional<std::int64_t> TTimerQueue::DueTime(const TTimer* timer) const {
  auto it = index_.find(timer);
  if (it == index_.end()) return std::nullopt;
  return it->second.Due;
}

std::optional<std::int64_t> TTimerQueue::NextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.Due;
}

TTimer* TTimerQueue::PopDue(std::int64_t nowMs) {
  // A timer due at 100 is taken at 100, not at 99.
  if (queue_.empty() || queue_.begin()->first.Due > nowMs) return nullptr;
  TTimer* timer = queue_.begin()->second;
  index_.erase(timer);
  queue_.erase(queue_.begin());
  return timer;
}

TTimerQueue& TimerQueue() {
  static TTimerQueue queue;
  return queue;
}

}  // namespace zuvovez
