/*
 * Measures the canvas rect and the camera's view, scales one to the other, and only then hands the
 * canvas to the camera in world space. The early returns come before any change, so a failed check
 * leaves the canvas as it was.
 */
#include "gamekit/layout/background_scaler.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void BackgroundScaler::Start() {
  engine::Camera* camera = engine::Camera::main();
  auto* canvas = GetComponent<engine::Canvas>();
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (camera == nullptr || canvas == nullptr || rect == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() +
                              ": BackgroundScaler needs a main camera and a Canvas with a RectTransform");
    return;
  }
  const engine::Rect area = rect->rect();
  if (!(std::isfinite(area.width) && area.width > 0.0f && std::isfinite(area.height) && area.height > 0.0f)) {
    engine::Debug::LogWarning(gameObject().Path() + ": BackgroundScaler's rect is empty; left as it is");
    return;
  }
  const engine::Vector3 view = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f}) * 2.0f;
  // A 16 x 10 view over a 1600 x 1000 rect gives a scale of 0.01 on both axes.
  rect->SetLocalScale({view.x / area.width, view.y / area.height, 1.0f});
  canvas->SetWorldCamera(camera);
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
}
