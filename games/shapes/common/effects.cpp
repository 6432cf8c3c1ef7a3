/*
 * Places shared particle effects in a 2D scene, flattening the view's top centre to z = 0 and
 * tolerating missing objects.
 */
#include "games/shapes/common/effects.h"

#include "engine/rendering/particle_system.h"
#include "engine/transform.h"

namespace shape_games {

engine::Vector3 ViewTopCentre(const engine::Camera* camera) {
  if (camera == nullptr) return {0, 0, 0};
  const engine::Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, camera->nearClipPlane()});
  return {top.x, top.y, 0.0f};
}

void PlayEffectAt(engine::GameObject* effect, engine::Vector3 at) {
  if (effect == nullptr) return;
  // Moving before activating keeps the effect from appearing at its old place.
  effect->transform().SetPosition(at);
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace shape_games
