/*
 * Shifts the texture offset in proportion to frame time, so the scroll speed does not depend on
 * the frame rate.
 */
#include "gamekit/scene/earth_animation.h"

#include "engine/game_object.h"
#include "engine/time.h"

void EarthAnimation::Start() { spriteRenderer_ = GetComponent<engine::SpriteRenderer>(); }

void EarthAnimation::Update() {
  engine::SpriteRenderer* renderer = spriteRenderer_.Get();
  if (renderer == nullptr) return;
  renderer->material()->textureOffset.x += kScrollSpeed * engine::Time::deltaTime();
}
