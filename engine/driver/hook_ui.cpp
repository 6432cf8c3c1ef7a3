// UI HOOK (see engine/driver/probe_hooks.h): a UI element is an object whose transform is a RectTransform under a
// Canvas; its tap point is the centre of its world corners, through the root canvas's event camera.
#include <algorithm>

#include "engine/camera.h"  // before the UI headers: Canvas holds a Ref<Camera>
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::driver::hooks {

namespace {

// The camera that maps the object's canvas to the screen, and its rect's world corners; false when the object is
// not a UI element.
bool UiCorners(const GameObject& object, Camera*& camera, Vector3 corners[4]) {
  const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
  if (rect == nullptr) return false;
  Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (canvas == nullptr) return false;
  Canvas* root = canvas->rootCanvas();
  if (root == nullptr) root = canvas;
  camera = root->eventCamera();
  rect->GetWorldCorners(corners);
  return true;
}

}  // namespace

std::optional<Vector2> UiRectCentre(const GameObject& object) {
  Camera* camera = nullptr;
  Vector3 corners[4];
  if (!UiCorners(object, camera, corners)) return std::nullopt;
  return RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
}

std::optional<ScreenBox> UiRectScreenBox(const GameObject& object) {
  Camera* camera = nullptr;
  Vector3 corners[4];
  if (!UiCorners(object, camera, corners)) return std::nullopt;
  ScreenBox box;
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    box = i == 0 ? ScreenBox{p.x, p.y, p.x, p.y}
                 : ScreenBox{std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
  }
  return box;
}

}  // namespace engine::driver::hooks
