// The resumption order of the routines phase. Waiters form one list in the order they resume: a routine that
// parks from outside the phase joins at the end; the waiter being handled in the phase keeps its place while it
// runs (waiting again keeps it there), and what parks meanwhile (routines it or its wait condition started) takes
// the place just before it.
// Each waiter carries a label that grows along the list, so the timer queues can hand over their due routines
// and have them resumed at their places without walking the routines that still sleep. Labels are spread out
// again around a place that ran out of room (amortised: the window doubles until it has room for its size).
#include "engine/detail/world_state.h"

namespace engine::detail {

namespace {
constexpr std::uint32_t kNone = RoutineRecord::kNone;
constexpr std::uint64_t kLabelEnd = std::uint64_t{1} << 62;  // labels are in (0, kLabelEnd)
constexpr std::uint64_t kTailStep = std::uint64_t{1} << 32;
}  // namespace

void WorldState::LinkWaiter(std::uint32_t index) {
  RoutineRecord& r = routines[index];
  const std::uint32_t prev = inRoutinePhase ? cursorPrev : orderTail;
  const std::uint32_t next = inRoutinePhase ? cursorNext : kNone;
  r.orderPrev = prev;
  r.orderNext = next;
  r.ordered = true;
  (prev == kNone ? orderHead : routines[prev].orderNext) = index;
  (next == kNone ? orderTail : routines[next].orderPrev) = index;
  if (inRoutinePhase) cursorPrev = index;  // the next park of this turn goes after this one

  const std::uint64_t lo = prev == kNone ? 0 : routines[prev].orderLabel;
  const std::uint64_t hi = next == kNone ? kLabelEnd : routines[next].orderLabel;
  if (r.orderLabel > lo && r.orderLabel < hi) return;  // it waits again at the place it had
  if (hi - lo >= 2) {
    r.orderLabel = next == kNone && hi - lo > 2 * kTailStep ? lo + kTailStep : lo + (hi - lo) / 2;
    return;
  }
  SpreadLabels(index);
}

void WorldState::UnlinkWaiter(std::uint32_t index) {
  RoutineRecord& r = routines[index];
  if (!r.ordered) return;
  const std::uint32_t prev = r.orderPrev, next = r.orderNext;
  (prev == kNone ? orderHead : routines[prev].orderNext) = next;
  (next == kNone ? orderTail : routines[next].orderPrev) = prev;
  if (cursorPrev == index) cursorPrev = prev;
  if (cursorNext == index) cursorNext = next;
  r.orderPrev = r.orderNext = kNone;
  r.ordered = false;  // the label stays: waiting again at the same place keeps it
}

void WorldState::SpreadLabels(std::uint32_t around) {
  std::uint32_t first = around, last = around;
  std::uint64_t count = 1;
  for (std::uint64_t reach = 1;; reach *= 2) {
    for (std::uint64_t i = 0; i < reach && routines[first].orderPrev != kNone; ++i, ++count) {
      first = routines[first].orderPrev;
    }
    for (std::uint64_t i = 0; i < reach && routines[last].orderNext != kNone; ++i, ++count) {
      last = routines[last].orderNext;
    }
    const std::uint32_t before = routines[first].orderPrev, after = routines[last].orderNext;
    const std::uint64_t lo = before == kNone ? 0 : routines[before].orderLabel;
    const std::uint64_t hi = after == kNone ? kLabelEnd : routines[after].orderLabel;
    const std::uint64_t gap = (hi - lo) / (count + 1);
    const bool whole = before == kNone && after == kNone;
    if (gap < count && !whole) continue;
    std::uint64_t label = lo;
    for (std::uint32_t i = first;; i = routines[i].orderNext) {
      label += gap;
      routines[i].orderLabel = label;
      if (i == last) break;
    }
    return;
  }
}

}  // namespace engine::detail
