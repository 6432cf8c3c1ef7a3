/*
 * Decides whether a component may receive an event and makes the call under Guarded, with the
 * receiver and its method packed behind a void pointer by the templates in the header.
 */
#include "engine/ui/pointer_events.h"

#include "engine/behaviour.h"
#include "engine/detail/world_state.h"

namespace engine::detail {

bool TakesEvents(const Component& component) {
  if (component.IsDestroyed()) return false;
  if (const auto* b = dynamic_cast<const Behaviour*>(&component)) return b->isActiveAndEnabled();
  return component.gameObject().activeInHierarchy();
}

void CallHandlerGuarded(const Component& component, const char* handler, void (*call)(void*), void* context) {
  Guarded(&component, handler, [call, context] { call(context); });
}

}  // namespace engine::detail
