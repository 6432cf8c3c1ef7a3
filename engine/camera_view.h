#pragma once
// The projection maths of a camera as a plain value: where it is, how it looks and onto how many pixels.
// Camera (engine/camera.h) fills one from its transform and the screen; tests and tools can use it directly.
//
// Spaces: world; camera space (rotation^-1 * (world - position): +x right, +y up, +z forward); viewport
// ((0, 0) bottom-left, (1, 1) top-right of the view; z = distance in front of the camera along its forward);
// screen (viewport scaled to pixelWidth x pixelHeight, origin bottom-left; z as in viewport).
// Orthographic: the view is 2 * orthographicSize high and aspect times as wide at every depth. Perspective:
// fieldOfView (vertical, degrees) opens from the camera position; a point at depth 0 has no projection and
// reads as the viewport centre. A zero view size likewise maps every point to the centre (no division by zero).

#include <array>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with Dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
  Vector3 normal;
  float distance = 0.0f;
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
};

// View-volume planes in the order left, right, bottom, top, near, far; normals point inwards.
using FrustumPlanes = std::array<Plane, 6>;

// True when the box is inside or crosses every plane (conservative near the edges of the volume, as the
// usual engine's test: a box just outside a corner may read visible).
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

struct CameraView {
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
  float aspect = 16.0f / 9.0f;    // width / height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float pixelWidth = 1920.0f;
  float pixelHeight = 1080.0f;

  Vector3 forward() const { return rotation * Vector3(0.0f, 0.0f, 1.0f); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // A ray from the near plane through the point (screen z / viewport z ignored). Orthographic: along forward.
  // Perspective: from the camera position through the point.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  FrustumPlanes CalculateFrustumPlanes() const;
  // The view-volume test of a world box: TestPlanesAABB(CalculateFrustumPlanes(), bounds).
  bool IsVisible(const Bounds& bounds) const;
};

}  // namespace engine
