/*
 * Fits the ground to the view once, at Start, by scaling the object two levels up the hierarchy;
 * later changes to the camera's size or aspect are not followed.
 */
#include "games/shapes/laser_ship/ground_scaler.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/transform.h"

void GroundScaler::Describe(engine::TypeBuilder<GroundScaler>& t) {
  t.Field("spriteRenderer", &GroundScaler::spriteRenderer);
}

void GroundScaler::Start() {
  if (spriteRenderer.Get() == nullptr) {
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  }
  const engine::SpriteRenderer* renderer = spriteRenderer.Get();
  engine::Transform* parent = transform().parent();
  engine::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  const float width = renderer != nullptr && renderer->sprite() != nullptr ? renderer->sprite()->bounds().size().x : 0.0f;
  // Written as a negated comparison so that a NaN width is rejected along with zero, before the
  // division below.
  if (grandparent == nullptr || camera == nullptr || !(width > 0.0f)) {
    engine::Debug::LogWarning(gameObject().Path() +
                              ": GroundScaler needs a grandparent, a sprite with a width and a main camera");
    return;
  }
  // Twice the orthographic size is the view's height, and the aspect turns it into the width. With
  // size 5, aspect 1.6 and a sprite 4 units wide, the view is 16 units wide and the factor is 4.
  const float factor = 2.0f * camera->orthographicSize() * camera->aspect() / width;
  grandparent->SetLocalScale(transform().localScale() * factor);
}
