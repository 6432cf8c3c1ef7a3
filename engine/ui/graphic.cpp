/*
 * Finds the canvas a graphic belongs to by walking up its parents, and ensures a RectTransform
 * both at Awake and each time the rect is asked for, so a caller that comes before Awake still
 * gets one.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color_);
  t.Field("raycastTarget", &Graphic::raycastTarget_);
}

Canvas* Graphic::canvas() const {
  for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (auto* c = t->GetComponent<Canvas>(); c != nullptr && c->enabled()) return c;
  }
  return nullptr;
}

RectTransform& Graphic::rectTransform() const { return *EnsureRectTransform(gameObject()); }

bool Graphic::Raycast(Vector2, const Camera*) const { return true; }

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

}  // namespace engine
