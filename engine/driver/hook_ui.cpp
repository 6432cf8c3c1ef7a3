// UI HOOK (see engine/driver/probe_hooks.h): a UI element is an object whose transform is a RectTransform under a
// Canvas; its tap point is the centre of its world corners, through the root canvas's event camera.
#include "engine/camera.h"  // before the UI headers: Canvas holds a Ref<Camera>
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine::driver::hooks {

std::optional<Vector2> UiRectCentre(const GameObject& object) {
  const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
  if (rect == nullptr) return std::nullopt;
  Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (canvas == nullptr) return std::nullopt;
  Canvas* root = canvas->rootCanvas();
  if (root == nullptr) root = canvas;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return RectTransformUtility::WorldToScreenPoint(root->eventCamera(), centre);
}

}  // namespace engine::driver::hooks
