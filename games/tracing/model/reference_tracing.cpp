/*
 * Keeps one shared holder of the line settings: Start claims `instance` when nothing live holds
 * it, and OnDestroy gives it up.
 */
#include "games/tracing/model/reference_tracing.h"

#include "engine/game_object.h"

void ReferenceTracing::Describe(engine::TypeBuilder<ReferenceTracing>& t) {
  t.Field("linPrefab", &ReferenceTracing::linPrefab);
  t.Field("width", &ReferenceTracing::width);
  t.Field("shapesManager", &ReferenceTracing::shapesManager);
}

void ReferenceTracing::Start() {
  if (instance.Get() == nullptr) {
    instance = engine::Ref<ReferenceTracing>(this);
  } else if (instance.Get() != this) {
    Destroy(&gameObject());
  }
}

void ReferenceTracing::OnDestroy() {
  // Without this check a destroyed duplicate would unregister the surviving component.
  if (instance.Get() == this) instance = {};
}
