// The routine scheduler: records, waits, resumption, stopping.
#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/detail/prefetch.h"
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
  UnlinkWaiter(index);  // a wait in a timer wheel is dropped when its slot comes (the generation tells)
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
  if (!r.ordered) LinkWaiter(core.record);  // linked still: it resumed in the routines phase and keeps its place
  if (kind == WaitKind::Seconds || kind == WaitKind::Realtime) {
    (kind == WaitKind::Seconds ? gameTimers : realTimers).Add({r.resumeAt, ref.index, ref.generation});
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

// A wait parked in this frame stays in its wheel: it is never resumed in the frame it parked.
void WorldState::TakeDueTimers(TimerWheel& wheel, double now) {
  wheel.TakeDue(now, [this](const TimerEntry& entry) {
    const RoutineRecord* r = Record(entry.index, entry.generation);
    if (r == nullptr || r->resumeAt != entry.at) return true;  // ended, or waiting on something else now
    if (r->parkedFrame == clock.frameCount) return false;
    dueTimers.push_back({r->orderLabel, {entry.index, entry.generation}});
    return true;
  }, [this](const TimerEntry& ahead) {
    if (ahead.index < routines.size()) PrefetchLine(&routines[ahead.index]);
  });
}

// Sleepers wake in an order unrelated to where their records and coroutine frames lie. While the wake-up at
// `due` is handled, ask for the record of the one kRecordAhead places on and for the frame (its address is in the
// record asked for earlier) of the one kFrameAhead places on, so that resuming them does not wait on each in turn
// and what was fetched is still in the caches when its turn comes.
void WorldState::PrefetchDueAhead(std::size_t due) const {
  constexpr std::size_t kRecordAhead = 16, kFrameAhead = 8;
  if (due + kRecordAhead < dueTimers.size()) PrefetchLine(&routines[dueTimers[due + kRecordAhead].ref.index]);
  if (due + kFrameAhead < dueTimers.size()) {
    const RoutineRecord& r = routines[dueTimers[due + kFrameAhead].ref.index];
    if (r.leaf) {
      const char* frame = static_cast<const char*>(r.leaf.address());
      PrefetchLine(frame);
      PrefetchLine(frame + 64);  // a frame's locals usually run into the next line
    }
  }
}

// Phase 8: the polled waiters and the due timers, merged by their place in the resumption order.
void WorldState::RunRoutinePhase() {
  dueTimers.clear();
  TakeDueTimers(gameTimers, clock.time + kTimeEpsilon);
  TakeDueTimers(realTimers, clock.unscaledTime + kTimeEpsilon);
  if (frameWaits.empty() && dueTimers.empty()) return;
  // Labels may be spread out while the phase runs (which keeps their order): the sort uses the copies taken
  // above, the merge below reads them afresh.
  std::sort(dueTimers.begin(), dueTimers.end(), [](const DueTimer& a, const DueTimer& b) { return a.label < b.label; });
  auto label = [this](const RoutineRef ref) { return routines[ref.index].orderLabel; };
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
    if (takeDue) PrefetchDueAhead(due);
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
    // It stays linked while it runs: what parks meanwhile goes just before it, and waiting again keeps its place.
    Resume(ref);
    const RoutineRecord* after = Record(ref.index, ref.generation);
    if (after != nullptr && (after->wait == WaitKind::EndOfFrame || after->wait == WaitKind::FixedUpdate)) {
      UnlinkWaiter(ref.index);
    }
  }
  inRoutinePhase = false;
  cursorPrev = cursorNext = RoutineRecord::kNone;
  scratch.clear();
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
