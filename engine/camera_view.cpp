/*
 * Projects points between world, viewport and screen space, builds picking rays and tests boxes
 * against the view volume. The world and viewport conversions hold the projection itself, and the
 * screen versions chain them with a scaling by pixel size. Visibility turns the same fields into
 * six inward-facing planes and checks the box against each in turn. Nothing here changes the view.
 */
#include "engine/camera_view.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// A zero divisor gives 0, which WorldToViewportPoint turns into 0.5, the centre of the view.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// The offset makes the given point read distance 0. Normal (0, 0, 2) through (0, 0, 3) gives unit
// (0, 0, 1) and distance -3, so z 5 reads +2.
Plane PlaneThrough(Vector3 normal, Vector3 point) {
  Vector3 unit = normal.normalized();
  return {unit, -Vector3::Dot(unit, point)};
}

}  // namespace

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The box corner furthest along the inward normal; if even it is outside, the whole box is.
    const Vector3 e = bounds.extents;
    const float reach =
        std::fabs(plane.normal.x * e.x) + std::fabs(plane.normal.y * e.y) + std::fabs(plane.normal.z * e.z);
    // For the plane x >= -5, a box centred at x -6 with extent 2 gives -1 + 2 = 1 and stays; with
    // extent 0.5 it gives -0.5 and is rejected. Exactly 0, a touching box, stays.
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
  const Vector3 local = Quaternion::Inverse(rotation) * (world - position);
  float halfHeight = orthographicSize;
  // The half height grows with depth: 60 degrees at depth 10 gives about 5.77. Behind the camera
  // it is negative, which mirrors x and y, so callers must check the sign of the returned z.
  if (!orthographic) halfHeight = local.z * std::tan(fieldOfView * 0.5f * kDegreesToRadians);
  const float halfWidth = halfHeight * aspect;
  return {0.5f + 0.5f * SafeDivide(local.x, halfWidth), 0.5f + 0.5f * SafeDivide(local.y, halfHeight), local.z};
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const {
  float halfHeight = orthographicSize;
  if (!orthographic) halfHeight = viewport.z * std::tan(fieldOfView * 0.5f * kDegreesToRadians);
  const float halfWidth = halfHeight * aspect;
  // Undoes the forward mapping: with a half height of 5, viewport y 0.75 becomes local y 2.5. In
  // perspective, z 0 collapses every point onto the camera position.
  const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  return position + rotation * local;
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 screen) const {
  return {SafeDivide(screen.x, pixelWidth), SafeDivide(screen.y, pixelHeight), screen.z};
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * pixelWidth, viewport.y * pixelHeight, viewport.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ViewportPointToRay(Vector3 viewport) const {
  // The caller's z is replaced by the near distance, so the ray starts on the near plane.
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return {origin, forward().normalized()};
  Vector3 direction = (origin - position).normalized();
  // A near distance of 0 puts the origin on the camera position and leaves no direction to
  // normalise, so forward stands in.
  if (direction.sqrMagnitude() == 0.0f) direction = forward().normalized();
  return {origin, direction};
}

Ray CameraView::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

FrustumPlanes CameraView::CalculateFrustumPlanes() const {
  const Vector3 right = rotation * Vector3(1.0f, 0.0f, 0.0f);
  const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 ahead = forward();
  const Plane nearPlane = PlaneThrough(ahead, position + ahead * nearClipPlane);
  const Plane farPlane = PlaneThrough(-ahead, position + ahead * farClipPlane);
  if (orthographic) {
    // A negative size or aspect would swap opposite planes and leave an empty volume, hence the
    // absolute values.
    const float halfHeight = std::fabs(orthographicSize);
    const float halfWidth = halfHeight * std::fabs(aspect);
    return {PlaneThrough(right, position - right * halfWidth), PlaneThrough(-right, position + right * halfWidth),
            PlaneThrough(up, position - up * halfHeight), PlaneThrough(-up, position + up * halfHeight),
            nearPlane, farPlane};
  }
  const float tanVertical = std::tan(fieldOfView * 0.5f * kDegreesToRadians);
  // At depth d the left edge lies at x = -d * tanHorizontal, where its dot product with right +
  // ahead * tanHorizontal is 0.
  const float tanHorizontal = tanVertical * aspect;
  // Each side plane holds the camera position; its inward normal leans forward by the half-angle's tangent.
  return {PlaneThrough(right + ahead * tanHorizontal, position), PlaneThrough(-right + ahead * tanHorizontal, position),
          PlaneThrough(up + ahead * tanVertical, position), PlaneThrough(-up + ahead * tanVertical, position),
          nearPlane, farPlane};
}

// The planes are rebuilt on each call; to test many boxes against one view, compute them once and
// use TestPlanesAABB.
bool CameraView::IsVisible(const Bounds& bounds) const { return TestPlanesAABB(CalculateFrustumPlanes(), bounds); }

}  // namespace engine
