// Routines by entry-point name: Behaviour::StartCoroutine(name) / StopCoroutine(name) over the per-type method
// table, and the registry of what was started that way.
#include "engine/named_routines.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/log.h"

namespace engine {

void NamedRoutines::Add(const Behaviour& owner, const std::string& name, Coroutine routine) {
  // Sweeping at twice the surviving count spreads the cost over many starts. If 10 of the first 16
  // entries still run, the next sweep waits for 20; with 3 left it stays at 16.
  if (entries_.size() >= sweepAt_) {
    std::erase_if(entries_, [](const Entry& e) { return !e.routine.IsRunning(); });
    sweepAt_ = std::max(kFirstSweep, 2 * entries_.size());
  }
  // Keeps the owner's id, not a pointer, so an entry may outlast its owner.
  entries_.push_back({owner.objectId(), name, routine});
}

void NamedRoutines::Stop(Behaviour& owner, std::string_view name) {
  stopping_.clear();
  for (const Entry& e : entries_) {
    if (e.owner == owner.objectId() && e.name == name) stopping_.push_back(e.routine);
  }
  // The entries go before any routine is stopped. StopCoroutine may lead to new starts, and an Add
  // made then must neither disturb a walk over entries_ nor have its fresh entry erased here.
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner.objectId() && e.name == name; });
  for (const Coroutine& routine : stopping_) owner.StopCoroutine(routine);
}

namespace detail {

// Returns false when target is no Behaviour or make rejects the argument. started is cleared
// first, so those exits leave the caller an empty handle.
bool StartRoutineEntry(Object& target, const std::string& name, const RoutineMaker& make, const InvokeArg& argument,
                       Coroutine* started) {
  if (started != nullptr) *started = {};
  auto* owner = dynamic_cast<Behaviour*>(&target);
  if (owner == nullptr) return false;  // registration admits Behaviours only
  Routine routine;
  if (!make(target, argument, routine)) return false;
  const Coroutine handle = owner->StartCoroutine(std::move(routine));
  // An empty handle is not recorded, yet the call still returns true: the result tells whether the
  // entry point accepted the call.
  if (handle) owner->world().GetService<NamedRoutines>().Add(*owner, name, handle);
  if (started != nullptr) *started = handle;
  return true;
}

}  // namespace detail

namespace {
// The routine entry point `name` of the behaviour's type, or nullptr (logged for `operation`).
const MethodInfo* FindRoutineEntry(const Behaviour& b, std::string_view name, const char* operation) {
  // Unknown names and plain methods both end in nullptr, but the log tells them apart.
  const MethodInfo* m = b.GetTypeInfo().FindMethod(name);
  if (m == nullptr || !m->isRoutine()) {
    Debug::LogError(b.gameObject().Path() + ": " + operation + ": " + b.TypeName() + " has no routine entry point '" +
                    std::string(name) + "'" + (m != nullptr ? " (it is a plain method)" : " (declare it in Describe)"));
    return nullptr;
  }
  return m;
}
}  // namespace

Coroutine Behaviour::StartCoroutine(std::string_view routineName, const InvokeArg& argument) {
  const MethodInfo* m = FindRoutineEntry(*this, routineName, "StartCoroutine");
  if (m == nullptr) return {};
  Coroutine started;
  // On failure started is still the empty handle, so the caller gets that along with the logged
  // error.
  if (!detail::StartRoutineEntry(*this, m->name, m->makeRoutine, argument, &started)) {
    Debug::LogError(gameObject().Path() + ": StartCoroutine: " + TypeName() + "." + m->name + " takes a " +
                    ArgKindName(m->argument) + " argument; the given one does not convert");
  }
  return started;
}

void Behaviour::StopCoroutine(std::string_view routineName) {
  // Checks the name even if nothing was started under it, so a misspelt one is logged instead of
  // passing silently.
  if (FindRoutineEntry(*this, routineName, "StopCoroutine") == nullptr) return;
  if (NamedRoutines* routines = world().FindService<NamedRoutines>()) routines->Stop(*this, routineName);
}

}  // namespace engine
