/*
 * Passes the listed behaviours to Destroy one by one and leaves the list itself as it is.
 */
#include "games/tracing/records/disable_behaviours.h"

void disableBehaviours::Describe(engine::TypeBuilder<disableBehaviours>& t) {
  t.Field("shouldDisable", &disableBehaviours::shouldDisable);
  t.Method("disable_importants", &disableBehaviours::disable_importants);
}

void disableBehaviours::disable_importants() {
  for (const auto& behaviour : shouldDisable) Destroy(behaviour.Get());
}
