// PHYSICS HOOK (see engine/driver/probe_hooks.h): the box around every enabled 2D collider on the object.
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"

namespace engine::driver::hooks {

std::optional<Bounds> ColliderBounds(const GameObject& object) {
  std::optional<Bounds> all;
  for (const Collider2D* collider : object.GetComponents<Collider2D>()) {
    if (!collider->isActiveAndEnabled()) continue;
    Bounds b = collider->bounds();
    if (all) {
      all->Encapsulate(b);
    } else {
      all = b;
    }
  }
  return all;
}

}  // namespace engine::driver::hooks
