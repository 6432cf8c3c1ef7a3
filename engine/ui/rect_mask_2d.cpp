#include "engine/ui/rect_mask_2d.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void RectMask2D::Describe(TypeBuilder<RectMask2D>& t) { (void)t; }

const RectMask2D* RectMask2D::On(const GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    const auto* mask = dynamic_cast<const RectMask2D*>(object.GetComponentAtIndex(i));
    if (mask != nullptr && mask->isActiveAndEnabled()) return mask;
  }
  return nullptr;
}

bool RectMask2D::ContainsScreenPoint(Vector2 point, const Camera* camera) const {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  return rect == nullptr || RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera);
}

}  // namespace engine
