#pragma once
// RectMask2D: its object's rect is a window for everything under it. A renderer draws the graphics of the
// object's children (their whole subtrees) only inside that rect, laid over any mask above it, and the UI raycast
// lets no graphic of the subtree take a pointer outside it. A scroll view's viewport carries one, so the rows it
// has scrolled half out are cut at its edge instead of being drawn over what lies around the list.
// A disabled mask, or one on an inactive object, cuts nothing. No designer fields beyond `enabled`.

#include "engine/behaviour.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class GameObject;

class RectMask2D : public Behaviour {
  ENGINE_COMPONENT(RectMask2D, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<RectMask2D>& t);

  // The active-and-enabled mask on `object`, or nullptr (read by index: no list is made).
  static const RectMask2D* On(const GameObject& object);
  // Whether a screen point lies inside the rect (`camera`: the canvas's event camera, nullptr for an overlay).
  bool ContainsScreenPoint(Vector2 point, const Camera* camera) const;
};

}  // namespace engine
