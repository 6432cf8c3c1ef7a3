#pragma once
// Internal: routines waiting on a clock (game or real time), kept in a wheel of time slots so that a frame looks
// only at the slots its clock went through. A slot holds the waits that end within it; a wait further away than
// one lap sits in the lap's last slot and moves to its own slot when that is looked at. Adding is constant time;
// a frame's cost is the waits in its slots.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

struct TimerEntry {
  double at;
  std::uint32_t index;
  std::uint32_t generation;
};

class TimerWheel {
 public:
  static constexpr double kSlotSeconds = 1.0 / 128.0;
  static constexpr std::int64_t kSlots = 1024;  // one lap: 8 s

  TimerWheel() : slots_(static_cast<std::size_t>(kSlots)) {}

  void Add(const TimerEntry& entry) {
    slots_[Wrap(SlotOf(entry.at, cursor_))].push_back(entry);
    ++size_;
  }

  // Calls take(entry) for each wait with at <= now in the slots up to now; take returns true when it takes the
  // entry (it leaves the wheel) and false to keep it. ahead(entry) is called for the entry kLookAhead places
  // further on in the same slot, before take sees it (to prefetch what take will read).
  static constexpr std::size_t kLookAhead = 8;
  template <class Take, class Ahead>
  void TakeDue(double now, Take&& take, Ahead&& ahead) {
    const double nowSlot = std::floor(now / kSlotSeconds);
    std::int64_t last = nowSlot < static_cast<double>(cursor_ + kSlots) ? static_cast<std::int64_t>(nowSlot)
                                                                         : cursor_ + kSlots - 1;
    if (last < cursor_) last = cursor_;
    if (size_ == 0) {
      cursor_ = last;
      return;
    }
    for (std::int64_t s = cursor_; s <= last; ++s) {
      std::vector<TimerEntry>& slot = slots_[Wrap(s)];
      std::size_t kept = 0;
      for (std::size_t i = 0; i < slot.size(); ++i) {
        if (i + kLookAhead < slot.size()) ahead(slot[i + kLookAhead]);
        const TimerEntry entry = slot[i];
        if (entry.at > now) {
          // Not yet: it stays, or moves to its own slot once that is less than a lap away.
          const std::size_t target = Wrap(SlotOf(entry.at, s));
          if (target == Wrap(s)) {
            slot[kept++] = entry;
          } else {
            slots_[target].push_back(entry);
          }
        } else if (!take(entry)) {
          carry_.push_back(entry);  // due but kept: looked at again from the cursor's slot
        } else {
          --size_;
        }
      }
      slot.resize(kept);
    }
    cursor_ = last;  // the slot of now is looked at again next time: part of it is still to come
    if (!carry_.empty()) {
      std::vector<TimerEntry>& slot = slots_[Wrap(last)];
      slot.insert(slot.end(), carry_.begin(), carry_.end());
      carry_.clear();
    }
  }

 private:
  // The slot for a wait seen from slot `from`: its own within a lap; earlier ends go to `from`, later or unknown
  // (NaN) ones to the last slot of the lap, where they are looked at again a lap on.
  static std::int64_t SlotOf(double at, std::int64_t from) {
    const double s = std::floor(at / kSlotSeconds);
    if (!(s < static_cast<double>(from + kSlots))) return from + kSlots - 1;
    if (!(s > static_cast<double>(from))) return from;
    return static_cast<std::int64_t>(s);
  }
  static std::size_t Wrap(std::int64_t slot) { return static_cast<std::size_t>(slot % kSlots); }

  std::vector<std::vector<TimerEntry>> slots_;
  std::vector<TimerEntry> carry_;
  std::size_t size_ = 0;  // entries in the slots and carry_
  std::int64_t cursor_ = 0;
};

}  // namespace engine::detail
