/*
 * Finds the active mask on an object and tests screen points against its padded rect. The hit test
 * first asks for the full rect, then, only with padding set, converts the point to local space and
 * compares it with the window. Window recomputes from the current rect at each call, so nothing
 * cached can go stale.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void RectMask2D::Describe(TypeBuilder<RectMask2D>& t) { t.Field("padding", &RectMask2D::padding_); }

const RectMask2D* RectMask2D::On(const GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    const auto* mask = dynamic_cast<const RectMask2D*>(object.GetComponentAtIndex(i));
    if (mask != nullptr && mask->isActiveAndEnabled()) return mask;
  }
  return nullptr;
}

bool RectMask2D::ContainsScreenPoint(Vector2 point, const Camera* camera) const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  // Without a rect there is nothing to cut with, so the mask lets every point through.
  if (rect == nullptr) return true;
  if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera)) return false;
  if (padding_.x == 0.0f && padding_.y == 0.0f && padding_.z == 0.0f && padding_.w == 0.0f) return true;
  Rect window;
  Vector2 local;
  if (!Window(window) || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, point, camera, local)) {
    return false;
  }
  return local.x >= window.x && local.x <= window.xMax() && local.y >= window.y && local.y <= window.yMax();
}

bool RectMask2D::Window(Rect& window) const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (rect == nullptr) return false;
  const Rect r = rect->rect();
  // Left 10 and right 20 on a rect from -50, 100 wide, give a window from -40, 70 wide.
  window = Rect(r.x + padding_.x, r.y + padding_.y, r.width - padding_.x - padding_.z,
                r.height - padding_.y - padding_.w);
  return true;
}

}  // namespace engine
