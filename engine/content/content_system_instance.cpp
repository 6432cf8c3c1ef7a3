/*
 * Passes each destroyed marker's object to the world's content system, if there is one, for
 * untracking.
 */
#include "engine/content/content_system_instance.h"

#include "engine/content/content_system.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

void ContentInstance::OnDestroy() {
  if (ContentSystem* system = world().FindService<ContentSystem>()) system->ForgetInstance(gameObject());
}

}  // namespace engine
