#pragma once
// Screen-point tests and conversions for UI rects. `camera` is the canvas's event camera (Canvas::eventCamera):
// nullptr for an overlay canvas, where world units are screen pixels and screen points are looked at straight
// down the z axis. With a camera, the screen point becomes the camera's ray. The point is taken where the line
// meets the rect's plane; a line parallel to the plane (or, with a camera, a plane behind it) meets nothing.

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // True when the screen point falls inside the rect (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  // The point of the rect's plane under the screen point, in the rect's local space (x, y). False (localPoint
  // untouched) when the line misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  // The same point in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // A world point on the screen: (x, y) through the camera, or (x, y) itself without one.
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
