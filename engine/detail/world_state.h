#pragma once
// Internal: the data of one world and the operations the engine's .cpp files share. Not for game code.

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/detail/sibling_list.h"
#include "engine/detail/timer_wheel.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::detail {

struct TimeState {
  double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
  double fixedTime = 0, fixedDeltaTime = 0.02, fixedAccumulator = 0;
  double smoothDeltaTime = 0, timeScale = 1;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, Until, While, Operation, Routine,
                                     EndOfFrame, FixedUpdate };

// The fields a wake-up reads (the timer check, the resumption order, the resume itself) share the first cache
// line; what only starting, stopping and the other waits use lies in the second. Thousands of sleepers wake in an
// order unrelated to where their records are, so each wake-up then costs one line of the table, not two.
struct alignas(64) RoutineRecord {
  std::uint32_t generation = 1;
  bool live = false;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool faulted = false;
  bool ordered = false;
  WaitKind wait = WaitKind::None;
  std::int64_t parkedFrame = 0;
  double resumeAt = 0;
  std::coroutine_handle<> leaf;
  // The record's place among the routines-phase waiters (engine/routine_order.cpp): a doubly linked list in
  // resumption order, with labels that grow along it so that two waiters compare without a walk.
  static constexpr std::uint32_t kNone = 0xffffffffu;
  std::uint64_t orderLabel = 0;
  std::uint32_t orderPrev = kNone, orderNext = kNone;
  std::uint32_t ownerSlot = 0;  // this record's place in owner->routines_

  const std::function<bool()>* predicate = nullptr;
  const AsyncOperation* operation = nullptr;
  Coroutine awaited;
  std::coroutine_handle<> top;
  Behaviour* owner = nullptr;
};
static_assert(offsetof(RoutineRecord, ownerSlot) + sizeof(std::uint32_t) <= 64, "a wake-up's fields share one line");

struct RoutineRef {
  std::uint32_t index;
  std::uint32_t generation;
};

// A routine whose wait on a clock ended, with its place in the resumption order.
struct DueTimer {
  std::uint64_t label;
  RoutineRef ref;
};

struct InvokeRecord {
  ObjectId target;
  const MethodInfo* method = nullptr;
  std::string name;
  double due = 0;
  double rate = -1;  // <= 0: once
  std::uint64_t sequence = 0;
  std::int64_t madeInFrame = 0;
  bool cancelled = false;
};

struct DeferredDestroy {
  ObjectId target;
  double due = 0;
};

// A behaviour in a handler list; entries of behaviours that left are null and keep their place (the list stays
// ordered by seq) until the end-of-frame cleanup drops them once they are many.
struct ListEntry {
  std::uint64_t seq;
  Behaviour* behaviour;
};
struct HandlerList {
  std::vector<ListEntry> entries;
  std::size_t holes = 0;
};

// A behaviour waiting for its Start, in a min-heap by creation order.
struct PendingStart {
  std::uint64_t seq;
  ObjectId id;
  friend bool operator>(const PendingStart& a, const PendingStart& b) { return a.seq > b.seq; }
};

struct Hook {
  World::HookId id;
  FramePhase phase;
  std::function<void()> run;
  bool removed = false;
};

struct WorldState {
  explicit WorldState(World& owner);

  World& world;
  std::uint32_t worldId = 0;
  SlotTable table;
  std::vector<std::unique_ptr<Object>> owners;  // by slot index
  std::vector<std::uint32_t> freeSlots;
  std::vector<ObjectId> creationOrder;          // may hold stale ids until compaction
  std::size_t staleIds = 0;                     // ids of released objects in creationOrder
  SiblingList roots;
  std::vector<std::unique_ptr<Object>> graveyard;  // destroyed, released at the end of the frame
  bool inFrame = false;
  bool tearingDown = false;
  TimeState clock;

  // Behaviours enter the pending-start queue when they become active-and-enabled before their Start, and the
  // handler lists when they start; inactive never-started ones are in neither.
  std::vector<PendingStart> pendingStart, startLater;
  std::vector<Behaviour*> startedNow;
  HandlerList fixedList, updateList, lateList;
  std::uint64_t behaviourSequence = 0;
  int batchDepth = 0;
  std::vector<ObjectId> batchQueue;

  // Routines.
  std::vector<RoutineRecord> routines;
  std::vector<std::uint32_t> freeRoutines;
  // Routines-phase waiters: frame and condition waits are polled in order (frameWaits); waits on game and real
  // time sit in timer wheels and are looked at only when due. The order list ties both to one resumption order.
  std::vector<RoutineRef> frameWaits, endOfFrameWaits, fixedWaits, scratch;
  TimerWheel gameTimers, realTimers;
  std::vector<DueTimer> dueTimers;
  std::uint32_t orderHead = RoutineRecord::kNone, orderTail = RoutineRecord::kNone;
  bool inRoutinePhase = false;
  std::uint32_t cursorPrev = RoutineRecord::kNone, cursorNext = RoutineRecord::kNone;  // where parks go meanwhile
  int liveRoutines = 0;

  // Invokes.
  std::vector<InvokeRecord> invokes;
  std::uint64_t invokeSequence = 0;
  bool invokesDirty = false;
  std::vector<std::size_t> dueScratch;

  std::vector<DeferredDestroy> destroys;

  std::vector<Hook> hooks[7];
  std::vector<Hook> addedHooks;  // added while a phase's hooks run; joined when the outermost run ends
  int hookDepth = 0;
  World::HookId nextHookId = 1;
  bool inStartPhase = false;
  std::uint64_t startingSeq = 0;  // the behaviour whose Start runs

  // Scenes.
  struct SceneEntry {
    std::string name;
    std::function<void()> build;
    std::function<bool()> opens;  // empty, or asked when the scene is looked up: false hides it (see below)
  };
  std::vector<SceneEntry> scenes;
  std::string activeScene, pendingScene;
  Event<std::string> sceneLoaded;

  // Objects.
  void Register(Object* object, std::unique_ptr<Object> owner);
  void Release(Object* object);  // frees the slot (Refs read empty), memory to the graveyard
  GameObject* CreateGameObject(std::string name);
  Component* Attach(GameObject* go, std::unique_ptr<Component> component);
  void ReplaceTransform(GameObject* go, Transform* replacement, std::unique_ptr<Component> owner);

  // Lifecycle.
  void EnsureAwake(Component* c);
  void Sync(Component* c, bool forceOff = false);
  void ActivationChanged(GameObject* root);
  void DestroyNow(Object* object);
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ScheduleDestroy(Object* object, float delay);
  void EndBatch();

  // Frame.
  void RunHooks(FramePhase phase);
  void SettleHooks();
  void RunPendingStarts();
  void QueueStart(Behaviour* b);
  void JoinHandlerLists();
  void LeaveHandlerLists(const Behaviour* b);
  template <std::uint8_t kMissing, class Call>
  void RunList(HandlerList& list, const char* handler, Call call);
  void RunFixedSteps();
  void RunDeferredDestroys();
  void RunSceneLoad();
  void EndFrameCleanup();
  void TearDown();

  // Routines.
  RoutineRecord* Record(std::uint32_t index, std::uint32_t generation);
  Coroutine Start(Behaviour* owner, Routine routine);
  void Resume(RoutineRef ref);
  void Stop(RoutineRef ref);
  void StopAll(Behaviour* owner);
  void Free(std::uint32_t index);
  void RunWaits(std::vector<RoutineRef>& list);
  void PrefetchDueAhead(std::size_t due) const;
  void RunRoutinePhase();
  bool WaitIsOver(RoutineRef ref);  // false with the routine stopped when its condition throws
  void TakeDueTimers(TimerWheel& wheel, double now);
  void Park(const RoutineCore& core, WaitKind kind);
  // The resumption order (engine/routine_order.cpp).
  void LinkWaiter(std::uint32_t index);
  void UnlinkWaiter(std::uint32_t index);
  void SpreadLabels(std::uint32_t around);

  // Invokes.
  void RunDueInvokes();
  void CancelInvokes(const Behaviour* owner, std::string_view name, bool all);

  // Helpers.
  bool IsDoomed(const Object* o) const;
  static bool IsDying(const Object* o) { return o->destroying_; }
};

// Registers a scene whose builder can only be told at its first look-up (HasScene, LoadScene): `opens` is asked
// then (and again at each look-up; keeping its answer is its job) and a false answer makes the scene unknown.
// Scene files use it to be parsed when they are first asked for, not at start-up.
void RegisterSceneOnDemand(std::string name, std::function<void()> build, std::function<bool()> opens);

// The current world's state; throws std::logic_error when there is none.
WorldState& CurrentState();
WorldState* CurrentStateOrNull();
WorldState* StateOf(std::uint32_t worldId);

// The fault boundary: logs "path (Type.handler): what" once.
void ReportFault(const Object* object, std::string_view handler, std::string_view what);
template <class F>
inline void Guarded(const Object* object, std::string_view handler, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportFault(object, handler, e.what());
  } catch (...) {
    ReportFault(object, handler, "unknown exception");
  }
}

}  // namespace engine::detail
