// RENDER HOOK (see engine/driver/probe_hooks.h): the bounds of the object's sprite renderer, else of its first
// other renderer; disabled renderers are not drawn and so not counted.
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/rendering/renderer.h"
#include "engine/rendering/sprite_renderer.h"

namespace engine::driver::hooks {

std::optional<Bounds> RendererBounds(const GameObject& object) {
  for (const SpriteRenderer* sprite : object.GetComponents<SpriteRenderer>()) {
    if (sprite->enabled()) return sprite->bounds();
  }
  for (const Renderer* renderer : object.GetComponents<Renderer>()) {
    if (renderer->enabled()) return renderer->bounds();
  }
  return std::nullopt;
}

}  // namespace engine::driver::hooks
