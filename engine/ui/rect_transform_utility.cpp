/*
 * Turns a screen point into a point on a rect's plane by intersecting a line with that plane. The
 * world-space method does the intersection, and the local-space and containment methods start from
 * its result, so all three agree on when a point misses. Containment is then decided against the
 * rect's world corners. No state is kept between calls.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  if (camera != nullptr) {
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    origin = ray.origin;
    direction = ray.direction;
  }
  const Vector3 normal = rect.forward();
  const float denominator = Vector3::Dot(direction, normal);
  // The line runs almost parallel to the plane here, so dividing by this value would give a huge
  // or infinite distance.
  if (std::fabs(denominator) < 1e-6f) return false;
  const float t = Vector3::Dot(rect.position() - origin, normal) / denominator;
  // Without a camera the line starts at z = 0 and the rect may lie on either side of it: a rect at
  // z = -5 facing along z gives t = -5, which is a valid hit.
  if (camera != nullptr && t < 0.0f) return false;
  worldPoint = origin + direction * t;
  return std::isfinite(worldPoint.x) && std::isfinite(worldPoint.y) && std::isfinite(worldPoint.z);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect.InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  // Tested against the world quad, so that a rect scaled to zero (or flattened) contains nothing.
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  // Corners 1 and 3 are the neighbours of corner 0, so u and v are the two edges leaving it.
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  const Vector3 u = corners[3] - corners[0];
  const Vector3 v = corners[1] - corners[0];
  const Vector3 d = world - corners[0];
  const float uu = Vector3::Dot(u, u), vv = Vector3::Dot(v, v), uv = Vector3::Dot(u, v);
  const float det = uu * vv - uv * uv;
  // The first comparison is relative to the squared edge lengths and is negated so that NaN also
  // fails. The other two reject an edge of almost no length.
  if (!(det > 1e-12f * (uu * vv + 1e-30f)) || uu < 1e-12f || vv < 1e-12f) return false;
  const float du = Vector3::Dot(d, u), dv = Vector3::Dot(d, v);
  // Solves d = a*u + b*v, which also holds when the edges are not perpendicular. With u = (100,
  // 0), v = (0, 50) and d = (25, 10), a is 0.25 and b is 0.2, so the point is inside.
  const float a = (du * vv - dv * uv) / det;
  const float b = (dv * uu - du * uv) / det;
  constexpr float kEdge = 1e-5f;
  return a >= -kEdge && a <= 1.0f + kEdge && b >= -kEdge && b <= 1.0f + kEdge;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (camera == nullptr) return {worldPoint.x, worldPoint.y};
  const Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

}  // namespace engine
