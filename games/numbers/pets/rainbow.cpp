/*
 * Shows the end rainbow at the top centre of the camera's view and starts its particles.
 */
#include "games/numbers/pets/rainbow.h"

#include "engine/camera.h"
#include "engine/rendering/particle_system.h"
#include "engine/transform.h"

namespace pets {

void ShowRainbow(engine::GameObject* rainbow) {
  if (rainbow == nullptr) return;
  rainbow->SetActive(true);
  // Without a main camera the rainbow keeps its position, and its particles still play.
  if (const engine::Camera* camera = engine::Camera::main()) {
    const float x = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}).x;
    const float y = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
    rainbow->transform().SetPosition({x, y, 0.0f});
  }
  if (auto* particles = rainbow->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
}

}  // namespace pets
