#pragma once
// RectMask2D: its object's rect is a window for everything under it. A renderer draws the graphics of the
// object's children (their whole subtrees) only inside that rect, laid over any mask above it, and the UI raycast
// lets no graphic of the subtree take a pointer outside it. A scroll view's viewport carries one, so the rows it
// has scrolled half out are cut at its edge instead of being drawn over what lies around the list.
// A disabled mask, or one on an inactive object, cuts nothing. `padding` [left, bottom, right, top], in the rect's
// own units, moves the window's sides that far in (a list whose frame is drawn round its rows: the rows stop at
// the frame's inside); negative values move them out.

#include "engine/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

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
  // The window in the rect's local space: its rect less the padding (nothing without a rect transform: false).
  bool Window(Rect& window) const;

  const Vector4& padding() const { return padding_; }
  void SetPadding(Vector4 value) { padding_ = value; }

 private:
  Vector4 padding_;
};

}  // namespace engine
