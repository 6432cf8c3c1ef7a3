// World: construction and teardown, the frame, phase hooks.
#include "engine/world.h"

#include <cmath>
#include <stdexcept>

#include "engine/detail/world_state.h"
#include "engine/input.h"
#include "engine/log.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
// Pre-incremented for each world, so ids start at 1 and slot 0 of the tables stays null.
std::uint32_t lastWorldId = 0;
std::vector<World*> worldsById;  // by id; null once a world is gone
std::vector<detail::WorldState*> statesById;

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::PlatformPump: return "platform pump hook";
    case FramePhase::InputSnapshot: return "input snapshot hook";
    case FramePhase::FixedStep: return "fixed step hook";
    case FramePhase::FixedCallbacks: return "fixed callbacks hook";
    case FramePhase::PointerEvents: return "pointer events hook";
    case FramePhase::EndOfFrame: return "end of frame hook";
    case FramePhase::FrameEnd: return "frame end hook";
  }
  return "hook";
}
}  // namespace

namespace detail {

WorldState::WorldState(World& owner) : world(owner) {}

// For callers that cannot work without a world; CurrentStateOrNull is the variant that accepts
// having none.
WorldState& CurrentState() {
  if (currentWorld == nullptr) throw std::logic_error("no engine::World exists: make one first");
  return currentWorld->state();
}
WorldState* CurrentStateOrNull() { return currentWorld == nullptr ? nullptr : &currentWorld->state(); }
WorldState* StateOf(std::uint32_t worldId) { return worldId < statesById.size() ? statesById[worldId] : nullptr; }

// Runs the hooks of one phase in the order they were added. While hookDepth is above 0 the lists
// neither grow nor shrink: AddHook parks new hooks in addedHooks and RemoveHook only sets a flag.
// Both are settled when the outermost run ends, because changing a list earlier could move or
// destroy the function being executed.
void WorldState::RunHooks(FramePhase phase) {
  std::vector<Hook>& list = hooks[static_cast<int>(phase)];
  if (list.empty()) return;
  const std::size_t count = list.size();  // hooks added while this runs wait in addedHooks
  bool anyRemoved = false;
  ++hookDepth;
  for (std::size_t i = 0; i < count; ++i) {
    // A hook removed by an earlier one in this run is skipped. One removed after its turn stays
    // flagged until a later run or RemoveHook erases it.
    if (list[i].removed) {
      anyRemoved = true;
      continue;
    }
    Guarded(nullptr, PhaseName(phase), [&] { list[i].run(); });
  }
  if (--hookDepth == 0) {
    if (anyRemoved) std::erase_if(list, [](const Hook& h) { return h.removed; });
    if (!addedHooks.empty()) SettleHooks();
  }
}

void WorldState::SettleHooks() {
  for (Hook& h : addedHooks) {
    // A hook added and removed during the same run never reaches its phase list.
    if (!h.removed) hooks[static_cast<int>(h.phase)].push_back(std::move(h));
  }
  addedHooks.clear();
}

// Queues a behaviour for its one Start, at most once at a time. pendingStart is a heap kept with
// std::greater, so the lowest creation number comes out first. If number 7 is starting and its
// Start enables 4 and 9, 9 still starts in this phase while 4 waits for the next frame.
void WorldState::QueueStart(Behaviour* b) {
  if (b->started_ || b->startQueued_) return;
  b->startQueued_ = true;
  const PendingStart entry{b->creationSeq_, b->id_};
  if (inStartPhase && entry.seq < startingSeq) {
    startLater.push_back(entry);  // its turn in this phase has passed: next frame
    return;
  }
  pendingStart.push_back(entry);
  std::push_heap(pendingStart.begin(), pendingStart.end(), std::greater<>{});
}

// Phase 4, in creation order; behaviours made or enabled by a Start whose turn is still to come start too.
void WorldState::RunPendingStarts() {
  if (pendingStart.empty()) return;
  inStartPhase = true;
  while (!pendingStart.empty()) {
    std::pop_heap(pendingStart.begin(), pendingStart.end(), std::greater<>{});
    const PendingStart entry = pendingStart.back();
    pendingStart.pop_back();
    auto* b = static_cast<Behaviour*>(Resolve(entry.id));
    // The queue stores ids, not pointers, so a behaviour that is gone by its turn resolves to null
    // and is skipped.
    if (b == nullptr) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->enabledDelivered_) continue;  // queued again when it is next enabled
    startingSeq = entry.seq;
    // Set before Start runs, so a QueueStart for the same behaviour from inside its own Start does
    // nothing.
    b->started_ = true;
    startedNow.push_back(b);
    Guarded(b, "Start", [b] { b->Start(); });
  }
  inStartPhase = false;
  startingSeq = 0;
  // Moved over only after the loop, which would otherwise pop them in this same phase.
  for (const PendingStart& entry : startLater) {
    pendingStart.push_back(entry);
    std::push_heap(pendingStart.begin(), pendingStart.end(), std::greater<>{});
  }
  startLater.clear();
  JoinHandlerLists();
}

// The behaviours started in this phase join the handler lists at their place in creation order.
void WorldState::JoinHandlerLists() {
  if (startedNow.empty()) return;
  // A behaviour can be destroyed between its Start and this point; it was in no list yet, so
  // LeaveHandlerLists had nothing to clear.
  std::erase_if(startedNow, [](const Behaviour* b) { return b->destroyed_; });
  std::sort(startedNow.begin(), startedNow.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->creationSeq_ < b->creationSeq_; });
  for (HandlerList* list : {&fixedList, &updateList, &lateList}) {
    std::vector<ListEntry>& e = list->entries;
    const std::size_t old = e.size();
    for (Behaviour* b : startedNow) e.push_back({b->creationSeq_, b});
    // Both halves are sorted, so merging is needed only if they overlap. Old entries 2, 5, 9 with
    // new 4, 7 merge to 2, 4, 5, 7, 9; a new 10 is already in place.
    if (old > 0 && old < e.size() && e[old].seq < e[old - 1].seq) {
      std::inplace_merge(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(old), e.end(),
                         [](const ListEntry& a, const ListEntry& b) { return a.seq < b.seq; });
    }
  }
  startedNow.clear();
}

// Blanks the behaviour's entries instead of erasing them, because RunList may be walking the same
// list by index. A blanked entry keeps its seq, so the list stays sorted and the binary search
// here still works. EndFrameCleanup removes the holes later.
void WorldState::LeaveHandlerLists(const Behaviour* b) {
  if (!b->started_) return;
  for (HandlerList* list : {&fixedList, &updateList, &lateList}) {
    std::vector<ListEntry>& e = list->entries;
    auto it = std::lower_bound(e.begin(), e.end(), b->creationSeq_,
                               [](const ListEntry& x, std::uint64_t seq) { return x.seq < seq; });
    if (it != e.end() && it->seq == b->creationSeq_ && it->behaviour != nullptr) {
      it->behaviour = nullptr;
      ++list->holes;
    }
  }
}

// Calls one handler on each enabled behaviour in the list, in creation order. After a call, a
// behaviour whose missingHandlers_ has the kMissing bit loses its entry, so later frames no longer
// visit it.
template <std::uint8_t kMissing, class Call>
void WorldState::RunList(HandlerList& list, const char* handler, Call call) {
  const std::size_t count = list.entries.size();  // behaviours added while this runs have not started yet
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list.entries[i].behaviour;
    if (b == nullptr || !b->enabledDelivered_) continue;
    Guarded(b, handler, [&] { call(b); });
    if (b->missingHandlers_ & kMissing) {
      // The handler may have blanked this entry already through LeaveHandlerLists; the check keeps
      // the hole from being counted twice.
      if (list.entries[i].behaviour != nullptr) ++list.holes;
      list.entries[i].behaviour = nullptr;
    }
  }
}

void WorldState::RunFixedSteps() {
  clock.fixedAccumulator += clock.deltaTime;
  const double step = clock.fixedDeltaTime;
  while (clock.fixedAccumulator + 1e-5 >= step) {  // tolerance: the step is a float
    clock.fixedAccumulator -= step;
    clock.fixedTime += step;
    clock.inFixedStep = true;
    RunList<Behaviour::kNoFixedUpdate>(fixedList, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    RunHooks(FramePhase::FixedStep);
    RunHooks(FramePhase::FixedCallbacks);
    RunWaits(fixedWaits);
    clock.inFixedStep = false;
  }
  // The tolerance can let a step run slightly early: 0.019995 against 0.02 leaves -0.000005, which
  // is dropped here.
  if (clock.fixedAccumulator < 0) clock.fixedAccumulator = 0;
}

void WorldState::EndFrameCleanup() {
  // Holes are dropped once they are half of a list: the cost stays in proportion to the removals.
  for (HandlerList* list : {&fixedList, &updateList, &lateList}) {
    // Small hole counts are left alone. 20 holes in 30 entries trigger compaction (40 > 30), while
    // 20 in 50 do not.
    if (list->holes > 16 && list->holes * 2 > list->entries.size()) {
      std::erase_if(list->entries, [](const ListEntry& e) { return e.behaviour == nullptr; });
      list->holes = 0;
    }
  }
  if (staleIds > 16 && staleIds * 2 > creationOrder.size()) {
    std::erase_if(creationOrder, [](const ObjectId& id) { return Resolve(id) == nullptr; });
    staleIds = 0;
  }
  // Released objects' destructors run now; nothing in the lists points at them any more.
  std::vector<std::unique_ptr<Object>> dead = std::move(graveyard);
  // The objects now sit in a local vector, so anything a destructor adds to the graveyard goes
  // into a different container from the one being cleared and waits for the next cleanup.
  graveyard.clear();
  dead.clear();
}

// Destroys the world's contents in stages: root trees with their handlers, then routines, then
// leftover objects, and last the lists that could still point at them. The eight-pass limit ends
// the loop even if handlers keep creating roots.
void WorldState::TearDown() {
  tearingDown = true;
  // Every root with its subtree, handlers included; repeated in case handlers made new roots.
  for (int pass = 0; pass < 8 && !roots.empty(); ++pass) {
    for (Transform* t : roots.Snapshot()) {
      // A handler run for an earlier root in the snapshot may already have destroyed this one.
      if (!t->destroyed_ && !t->gameObject_->destroyed_) DestroyNow(t->gameObject_);
    }
  }
  for (std::uint32_t i = 0; i < routines.size(); ++i) {
    if (routines[i].live) Free(i);
  }
  // Anything left (made by handlers during the last pass) goes without handlers.
  for (std::size_t i = 0; i < table.slots.size(); ++i) {
    if (table.slots[i].object != nullptr) Release(table.slots[i].object);
  }
  pendingStart.clear();
  startedNow.clear();
  fixedList = {};
  updateList = {};
  lateList = {};
  graveyard.clear();
}

}  // namespace detail

// Registers the new world under its id in three parallel tables and makes it current. Object
// tables and states are found by id, so a lookup made after the world has ended gives null instead
// of a dangling pointer.
World::World() : previous_(currentWorld) {
  id_ = ++lastWorldId;
  state_ = std::make_unique<detail::WorldState>(*this);
  state_->worldId = id_;
  if (detail::worldTables.size() <= id_) detail::worldTables.resize(id_ + 1, nullptr);
  if (worldsById.size() <= id_) worldsById.resize(id_ + 1, nullptr);
  if (statesById.size() <= id_) statesById.resize(id_ + 1, nullptr);
  detail::worldTables[id_] = &state_->table;
  worldsById[id_] = this;
  statesById[id_] = state_.get();
  currentWorld = this;
  Input::Reset();
  // Captures nothing and asks for the current state on each call, so log times follow whichever
  // world is current.
  Debug::SetClock([] {
    const detail::WorldState* s = detail::CurrentStateOrNull();
    return s == nullptr ? 0.0 : s->clock.time;
  });
}

World::~World() {
  World* saved = currentWorld;
  currentWorld = this;  // handlers that run during teardown see this world
  state_->TearDown();
  while (!services_.empty()) services_.pop_back();  // newest first
  // Cleared only after the services are gone, so their destructors can still resolve ids of this
  // world.
  detail::worldTables[id_] = nullptr;
  worldsById[id_] = nullptr;
  statesById[id_] = nullptr;
  // Ending a world that is not current leaves the current one in place.
  currentWorld = saved == this ? nullptr : saved;
  if (currentWorld == nullptr && previous_ != nullptr) {
    // The world that was current before this one, if it still exists.
    for (World* w : worldsById) {
      // previous_ may point at a world that has ended, so it is only compared with registered
      // worlds, never dereferenced.
      if (w == previous_) currentWorld = w;
    }
  }
  if (currentWorld == nullptr) Debug::SetClock(nullptr);
}

World* World::Current() { return currentWorld; }
void World::MakeCurrent() { currentWorld = this; }
bool World::inFrame() const { return state_->inFrame; }

GameObject* World::CreateGameObject(std::string name) { return state_->CreateGameObject(std::move(name)); }

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  state_->roots.ForEach([&out](Transform* t) { out.push_back(&t->gameObject()); });
  return out;
}

// Walks every slot of the object table, so the cost follows the table's size, not the number of
// live objects.
int World::ObjectCount() const {
  int n = 0;
  for (const detail::Slot& s : state_->table.slots) n += s.object != nullptr ? 1 : 0;
  return n;
}
int World::RoutineCount() const { return state_->liveRoutines; }

// The returned id is the only handle for removal. During any hook run, even of another phase, the
// new hook is parked until that run ends.
World::HookId World::AddHook(FramePhase phase, std::function<void()> hook) {
  detail::WorldState& s = *state_;
  detail::Hook h{s.nextHookId++, phase, std::move(hook), false};
  const HookId id = h.id;
  if (s.hookDepth > 0) {
    s.addedHooks.push_back(std::move(h));
  } else {
    s.hooks[static_cast<int>(phase)].push_back(std::move(h));
  }
  return id;
}

// Flags the hook everywhere it may be, including those still parked, and erases at once only when
// no hook is running. An unknown id has no effect.
void World::RemoveHook(HookId id) {
  detail::WorldState& s = *state_;
  for (auto& list : s.hooks) {
    for (detail::Hook& h : list) {
      if (h.id == id) h.removed = true;
    }
    if (s.hookDepth == 0) std::erase_if(list, [](const detail::Hook& h) { return h.removed; });
  }
  for (detail::Hook& h : s.addedHooks) {
    if (h.id == id) h.removed = true;
  }
}

void World::StepFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

// Runs one frame with this world current, in a fixed order that later phases rely on: starts come
// before the handler lists run, so a behaviour started now also gets its Update in this frame.
void World::Step(double frameSeconds) {
  detail::WorldState& s = *state_;
  if (s.inFrame) {
    Debug::LogError("World::Step called from inside a frame; ignored");
    return;
  }
  if (!std::isfinite(frameSeconds) || frameSeconds < 0) {
    Debug::LogWarning("World::Step: frame time must be a finite value >= 0; using 0");
    frameSeconds = 0;
  }
  World* saved = currentWorld;
  currentWorld = this;
  s.inFrame = true;

  // Clock.
  detail::TimeState& c = s.clock;
  ++c.frameCount;
  c.unscaledDeltaTime = frameSeconds;
  c.unscaledTime += frameSeconds;
  c.deltaTime = frameSeconds * c.timeScale;
  c.time += c.deltaTime;
  // Moves a fifth of the way to the new value each frame: from 0.010, a delta of 0.020 gives
  // 0.012. The first frame sets it directly, so it does not climb from zero.
  c.smoothDeltaTime = c.frameCount == 1 ? c.deltaTime : c.smoothDeltaTime + 0.2 * (c.deltaTime - c.smoothDeltaTime);

  s.RunHooks(FramePhase::PlatformPump);
  Input::BeginFrame(static_cast<float>(c.unscaledDeltaTime));
  s.RunHooks(FramePhase::InputSnapshot);
  s.RunPendingStarts();
  s.RunFixedSteps();
  s.RunHooks(FramePhase::PointerEvents);
  s.RunList<Behaviour::kNoUpdate>(s.updateList, "Update", [](Behaviour* b) { b->Update(); });
  s.RunRoutinePhase();
  s.RunDueInvokes();
  s.RunList<Behaviour::kNoLateUpdate>(s.lateList, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
  s.RunWaits(s.endOfFrameWaits);
  s.RunHooks(FramePhase::EndOfFrame);
  s.RunDeferredDestroys();
  s.RunSceneLoad();
  s.RunHooks(FramePhase::FrameEnd);
  s.EndFrameCleanup();

  s.inFrame = false;
  // The earlier world may have ended during the frame, so it becomes current again only if it is
  // still registered.
  if (saved != nullptr && saved != this) {
    for (World* w : worldsById) {
      if (w == saved) currentWorld = saved;
    }
  }
}

// Batches nest by counting: an inner one ending only lowers the depth, and EndBatch runs when the
// outermost closes.
CreationBatch::CreationBatch(World& world) : world_(world) { ++world_.state().batchDepth; }
CreationBatch::~CreationBatch() {
  detail::WorldState& s = world_.state();
  if (--s.batchDepth == 0) s.EndBatch();
}

}  // namespace engine
