// The event loop's timers, ordered by due time on the monotonic clock (ties
// in the order they were scheduled). TTimer keeps its entry up to date; the
// application fires what is due.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

namespace zuvovez {

class TTimer;

class TTimerQueue {
 public:
  // Puts the timer in the queue at `dueMs`, replacing its earlier entry.
  void Schedule(TTimer* timer, std::int64_t dueMs);
  void Cancel(const TTimer* timer);
  bool Scheduled(const TTimer* timer) const { return index_.count(timer) != 0; }
  std::optional<std::int64_t> DueTime(const TTimer* timer) const;
  std::size_t Count() const { return index_.size(); }

  // The earliest due time, if any timer is scheduled.
  std::optional<std::int64_t> NextDue() const;
  // Takes the earliest timer due at or before `nowMs` off the queue; nullptr
  // when none is due. The event loop then ticks it.
  TTimer* PopDue(std::int64_t nowMs);

 private:
  struct Key {
    std::int64_t Due;
    std::uint64_t Seq;
    bool operator<(const Key& o) const { return Due != o.Due ? Due < o.Due : Seq < o.Seq; }
  };
  std::map<Key, TTimer*> queue_;
  std::unordered_map<const TTimer*, Key> index_;
  std::uint64_t seq_ = 0;
};

// The application's timer queue.
TTimerQueue& TimerQueue();

}  // namespace zuvovez
