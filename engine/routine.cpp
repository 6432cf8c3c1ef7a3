// The routine scheduler: records, waits, resumption, stopping.
#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace detail {

namespace {
constexpr double kTimeEpsilon = 1e-5;  // float seconds (0.1f) against double clocks

RoutineRecord& RecordOf(const RoutineCore& core) { return core.world->routines[core.record]; }

std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

RoutineRecord* WorldState::Record(std::uint32_t index, std::uint32_t generation) {
  if (index >= routines.size()) return nullptr;
  RoutineRecord& r = routines[index];
  return r.live && r.generation == generation ? &r : nullptr;
}

Coroutine WorldState::Start(Behaviour* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  std::uint32_t index;
  if (!freeRoutines.empty()) {
    index = freeRoutines.back();
    freeRoutines.pop_back();
  } else {
    index = static_cast<std::uint32_t>(routines.size());
    routines.emplace_back();
  }
  RoutineRecord& r = routines[index];
  const std::uint32_t generation = r.generation;
  r = RoutineRecord{};
  r.generation = generation;
  r.live = true;
  r.top = handle;
  r.leaf = handle;
  r.owner = owner;
  handle.promise().core = RoutineCore{this, index, {}};
  r.ownerSlot = static_cast<std::uint32_t>(owner->routines_.size());
  owner->routines_.push_back(index);
  ++liveRoutines;
  Resume({index, generation});
  if (Record(index, generation) == nullptr) return {};
  Coroutine handleOut;
  handleOut.world = worldId;
  handleOut.index = index;
  handleOut.generation = generation;
  return handleOut;
}

void WorldState::Resume(RoutineRef ref) {
  RoutineRecord* r = Record(ref.index, ref.generation);
  if (r == nullptr) return;
  r->running = true;
  r->wait = WaitKind::None;
  std::coroutine_handle<> leaf = r->leaf;
  leaf.resume();
  r = &routines[ref.index];  // the table may have grown
  r->running = false;
  if (r->finished || r->faulted || r->stopRequested) Free(ref.index);
}

void WorldState::Stop(RoutineRef ref) {
  RoutineRecord* r = Record(ref.index, ref.generation);
  if (r == nullptr) return;
  if (r->running) {
    r->stopRequested = true;  // ended when its current step returns to the scheduler
  } else {
    Free(ref.index);
  }
}

void WorldState::StopAll(Behaviour* owner) {
  if (owner->routines_.empty()) return;
  const std::vector<std::uint32_t> indexes = owner->routines_;
  for (std::uint32_t index : indexes) {
    RoutineRecord& r = routines[index];
    if (r.live && r.owner == owner) Stop({index, r.generation});
  }
}

void WorldState::Free(std::uint32_t index) {
  RoutineRecord& r = routines[index];
  std::coroutine_handle<> top = r.top;
  Behaviour* owner = r.owner;
  UnlinkWaiter(index);
  const bool timed = r.wait == WaitKind::Seconds || r.wait == WaitKind::Realtime;
  r.wait = WaitKind::None;
  r.live = false;
  if (++r.generation == 0) r.generation = 1;
  r.top = r.leaf = {};
  r.owner = nullptr;
  r.predicate = nullptr;
  r.operation = nullptr;
  if (owner != nullptr) {
    auto& list = owner->routines_;
    const std::uint32_t slot = r.ownerSlot;
    if (slot < list.size() && list[slot] == index) {
      list[slot] = list.back();
      routines[list[slot]].ownerSlot = slot;
      list.pop_back();
    }
  }
  freeRoutines.push_back(index);
  --liveRoutines;
  if (timed && ++staleTimers > 64 && staleTimers * 2 > gameTimers.size() + realTimers.size()) DropStaleTimers();
  // Last: destroying the frame runs its locals' destructors, which may call back into the engine.
  if (top) top.destroy();
}

void WorldState::Park(const RoutineCore& core, WaitKind kind) {
  RoutineRecord& r = RecordOf(core);
  r.wait = kind;
  r.parkedFrame = clock.frameCount;
  const RoutineRef ref{core.record, r.generation};
  switch (kind) {
    case WaitKind::EndOfFrame: endOfFrameWaits.push_back(ref); return;
    case WaitKind::FixedUpdate: fixedWaits.push_back(ref); return;
    default: break;
  }
  LinkWaiter(core.record);
  if (kind == WaitKind::Seconds || kind == WaitKind::Realtime) {
    std::vector<TimerEntry>& heap = kind == WaitKind::Seconds ? gameTimers : realTimers;
    heap.push_back({r.resumeAt, ref});
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
  } else {
    frameWaits.push_back(ref);
  }
}

void WorldState::RunWaits(std::vector<RoutineRef>& list) {
  if (list.empty()) return;
  scratch.clear();
  scratch.swap(list);  // routines that park while this runs go to the (now empty) list
  for (const RoutineRef ref : scratch) Resume(ref);
  scratch.clear();
}

bool WorldState::WaitIsOver(RoutineRef ref) {
  RoutineRecord* r = Record(ref.index, ref.generation);
  try {
    switch (r->wait) {
      case WaitKind::Until: return (*r->predicate)();
      case WaitKind::While: return !(*r->predicate)();
      case WaitKind::Operation: return r->operation->isDone();
      case WaitKind::Routine: return !r->awaited.IsRunning();
      default: return true;
    }
  } catch (...) {
    const std::string what = CurrentExceptionText();
    ReportFault(routines[ref.index].owner, "routine wait", what);
    Stop(ref);
    return false;
  }
}

void WorldState::TakeDueTimers(std::vector<TimerEntry>& heap, double now) {
  while (!heap.empty() && heap.front().at <= now) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
    const TimerEntry entry = heap.back();
    heap.pop_back();
    const RoutineRecord* r = Record(entry.ref.index, entry.ref.generation);
    if (r == nullptr) {
      if (staleTimers > 0) --staleTimers;
      continue;
    }
    (r->parkedFrame == clock.frameCount ? notYetTimers : dueTimers).push_back(entry);
  }
}

void WorldState::DropStaleTimers() {
  for (std::vector<TimerEntry>* heap : {&gameTimers, &realTimers}) {
    std::erase_if(*heap, [this](const TimerEntry& e) { return Record(e.ref.index, e.ref.generation) == nullptr; });
    std::make_heap(heap->begin(), heap->end(), std::greater<>{});
  }
  staleTimers = 0;
}

// Phase 8: the polled waiters and the due timers, merged by their place in the resumption order.
void WorldState::RunRoutinePhase() {
  dueTimers.clear();
  notYetTimers.clear();
  TakeDueTimers(gameTimers, clock.time + kTimeEpsilon);
  TakeDueTimers(realTimers, clock.unscaledTime + kTimeEpsilon);
  if (frameWaits.empty() && dueTimers.empty() && notYetTimers.empty()) return;
  auto label = [this](const RoutineRef ref) { return routines[ref.index].orderLabel; };
  std::sort(dueTimers.begin(), dueTimers.end(),
            [&](const TimerEntry& a, const TimerEntry& b) { return label(a.ref) < label(b.ref); });
  scratch.clear();
  scratch.swap(frameWaits);  // frameWaits now collects the polled waiters of the next frame, in order
  inRoutinePhase = true;
  std::size_t polled = 0, due = 0;
  while (true) {
    while (polled < scratch.size() && Record(scratch[polled].index, scratch[polled].generation) == nullptr) ++polled;
    while (due < dueTimers.size() && Record(dueTimers[due].ref.index, dueTimers[due].ref.generation) == nullptr) {
      ++due;
    }
    const bool havePolled = polled < scratch.size(), haveDue = due < dueTimers.size();
    if (!havePolled && !haveDue) break;
    const bool takeDue = haveDue && (!havePolled || label(dueTimers[due].ref) < label(scratch[polled]));
    const RoutineRef ref = takeDue ? dueTimers[due++].ref : scratch[polled++];
    RoutineRecord& r = routines[ref.index];
    if (!takeDue && r.parkedFrame == clock.frameCount) {
      frameWaits.push_back(ref);  // never resumed in the frame it parked
      continue;
    }
    cursorPrev = r.orderPrev;  // what parks while this one is handled goes just before it
    cursorNext = ref.index;
    if (!takeDue) {
      if (!WaitIsOver(ref)) {
        if (Record(ref.index, ref.generation) != nullptr) frameWaits.push_back(ref);
        continue;
      }
      if (Record(ref.index, ref.generation) == nullptr) continue;  // the condition stopped it
    }
    UnlinkWaiter(ref.index);
    Resume(ref);
  }
  inRoutinePhase = false;
  cursorPrev = cursorNext = RoutineRecord::kNone;
  scratch.clear();
  for (const TimerEntry& entry : notYetTimers) {
    if (Record(entry.ref.index, entry.ref.generation) == nullptr) continue;
    std::vector<TimerEntry>& heap = routines[entry.ref.index].wait == WaitKind::Seconds ? gameTimers : realTimers;
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
  }
}

bool ParkNextFrame(const RoutineCore& core) {
  if (!RecordOf(core).stopRequested) core.world->Park(core, WaitKind::NextFrame);
  return true;
}

bool ParkEndOfFrame(const RoutineCore& core) {
  if (!RecordOf(core).stopRequested) core.world->Park(core, WaitKind::EndOfFrame);
  return true;
}

bool ParkFixedUpdate(const RoutineCore& core) {
  if (!RecordOf(core).stopRequested) core.world->Park(core, WaitKind::FixedUpdate);
  return true;
}

bool ParkSeconds(const RoutineCore& core, float seconds, bool realtime) {
  RoutineRecord& r = RecordOf(core);
  if (r.stopRequested) return true;
  const TimeState& c = core.world->clock;
  r.resumeAt = (realtime ? c.unscaledTime : c.time) + static_cast<double>(seconds);
  core.world->Park(core, realtime ? WaitKind::Realtime : WaitKind::Seconds);
  return true;
}

bool ParkPredicate(const RoutineCore& core, const std::function<bool()>* predicate, bool until) {
  if (RecordOf(core).stopRequested) return true;
  if (!*predicate) return false;  // an empty predicate never waits
  if ((*predicate)() == until) return false;
  RoutineRecord& r = RecordOf(core);  // the predicate may have started routines
  r.predicate = predicate;
  core.world->Park(core, until ? WaitKind::Until : WaitKind::While);
  return true;
}

bool ParkOperation(const RoutineCore& core, const AsyncOperation* operation) {
  if (RecordOf(core).stopRequested) return true;
  if (operation == nullptr || operation->isDone()) return false;
  RecordOf(core).operation = operation;
  core.world->Park(core, WaitKind::Operation);
  return true;
}

bool ParkRoutine(const RoutineCore& core, const Coroutine& other) {
  RoutineRecord& r = RecordOf(core);
  if (r.stopRequested) return true;
  if (!other.IsRunning()) return false;
  if (other.world == core.world->worldId && other.index == core.record) return false;  // itself
  r.awaited = other;
  core.world->Park(core, WaitKind::Routine);
  return true;
}

std::coroutine_handle<> EnterChild(const RoutineCore& parentCore, RoutineCore& childCore,
                                   std::coroutine_handle<> parent, std::coroutine_handle<> child) {
  RoutineRecord& r = RecordOf(parentCore);
  if (r.stopRequested) return std::noop_coroutine();  // not started; the routine ends when the step returns
  childCore.world = parentCore.world;
  childCore.record = parentCore.record;
  childCore.parent = parent;
  r.leaf = child;
  return child;
}

std::coroutine_handle<> LeaveRoutine(const RoutineCore& core) noexcept {
  if (core.world == nullptr) return std::noop_coroutine();
  RoutineRecord& r = RecordOf(core);
  if (!core.parent) {
    r.finished = true;
    return std::noop_coroutine();
  }
  if (r.faulted || r.stopRequested) return std::noop_coroutine();
  r.leaf = core.parent;
  return core.parent;
}

void RoutineFaulted(const RoutineCore& core) noexcept {
  if (core.world == nullptr) return;
  RoutineRecord& r = RecordOf(core);
  r.faulted = true;
  try {
    ReportFault(r.owner, "routine", CurrentExceptionText());
  } catch (...) {
  }
}

}  // namespace detail

bool Coroutine::IsRunning() const {
  detail::WorldState* s = detail::StateOf(world);
  if (s == nullptr) return false;
  const detail::RoutineRecord* r = s->Record(index, generation);
  return r != nullptr && !r->finished && !r->faulted && !r->stopRequested;
}

}  // namespace engine
