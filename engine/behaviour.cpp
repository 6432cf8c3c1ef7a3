/*
 * Checks requests to enable a behaviour or to start and stop its routines, then hands the work to
 * the state of its world.
 */
#include "engine/behaviour.h"

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // A destroyed behaviour still stores the flag but is not synced.
  if (IsDestroyed()) return;
  world().state().Sync(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy() && !IsDestroyed(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!routine) return {};
  if (IsDestroyed() || detail::WorldState::IsDying(this) || !gameObject().activeInHierarchy()) {
    Debug::LogError(gameObject().Path() + ": " + TypeName() +
                    ": a routine cannot be started while the object is inactive or being destroyed");
    return {};
  }
  return world().state().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
  // Record indexes belong to one world, so a foreign handle could otherwise match an unrelated
  // routine here.
  if (routine.world != world().id()) return;
  detail::WorldState& s = world().state();
  detail::RoutineRecord* r = s.Record(routine.index, routine.generation);
  // Only the owner may stop a routine.
  if (r == nullptr || r->owner != this) return;
  s.Stop({routine.index, routine.generation});
}

void Behaviour::StopAllCoroutines() { world().state().StopAll(this); }

}  // namespace engine
