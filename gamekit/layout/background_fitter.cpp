/*
 * Scales a sprite once from its measured world bounds to the camera's view, then measures again
 * and shrinks whatever still sticks out. Every check comes before the first write, so a failed one
 * leaves the scale untouched.
 */
#include "gamekit/layout/background_fitter.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/log.h"

namespace {

// Rejects NaN and infinity as well as zero, because the sizes become divisors below.
bool PositiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

void BackgroundFitter::Describe(engine::TypeBuilder<BackgroundFitter>& t) { t.Field("mode", &BackgroundFitter::mode); }

void BackgroundFitter::Start() {
  spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  engine::Camera* camera = engine::Camera::main();
  if (!spriteRenderer || camera == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": BackgroundFitter needs a SpriteRenderer and a main camera");
    return;
  }
  const engine::Vector3 size = spriteRenderer->bounds().size();
  const float height = camera->orthographicSize();
  const float width = height * camera->aspect();
  if (!PositiveFinite(size.x) || !PositiveFinite(size.y) || !PositiveFinite(height) || !PositiveFinite(width)) {
    engine::Debug::LogWarning(gameObject().Path() + ": BackgroundFitter has an empty sprite or view; left as it is");
    return;
  }
  cameraHeight = height;
  cameraWidth = width;
  const float viewWidth = 2.0f * cameraWidth;
  const float viewHeight = 2.0f * cameraHeight;

  engine::Transform& t = transform();
  engine::Vector3 scale = t.localScale();
  // The bounds already include the current scale, so each factor multiplies that scale instead of
  // replacing it.
  switch (mode) {
    case ScaleMode::Both:
      scale = {scale.x * viewWidth / size.x, scale.y * viewHeight / size.y, 0.0f};
      break;
    case ScaleMode::Horizontal:
      scale = scale * (viewWidth / size.x);
      break;
    case ScaleMode::Vertical:
      scale = scale * (viewHeight / size.y);
      break;
  }
  t.SetLocalScale(scale);

  // Both corrections read this one measurement.
  const engine::Vector3 fitted = spriteRenderer->bounds().size();
  // With a 16 x 10 view, an 8 x 8 sprite in Horizontal mode first doubles to 16 x 16, then shrinks
  // by 10 / 16 to 10 x 10.
  if (fitted.y > viewHeight) t.SetLocalScale(t.localScale() * (viewHeight / fitted.y));
  if (fitted.x > viewWidth) t.SetLocalScale(t.localScale() * (viewWidth / fitted.x));
}
