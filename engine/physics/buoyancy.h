#pragma once
// Geometry behind the fluids of PhysicsWorld (AddFluid): the part of a convex polygon inside another convex
// polygon. Allocation-free; used every step for each floating shape.

#include <span>

#include "engine/math/vector2.h"

namespace engine::physics {

struct AreaCentroid {
  float area = 0.0f;
  Vector2 centroid;  // zero when area is 0
};

// Area and centroid of `subject` clipped by `clip` (Sutherland-Hodgman). Both convex and counter-clockwise;
// subject at most 16 points, clip at most 16 points (more are ignored). No overlap gives area 0.
AreaCentroid ClipConvexArea(std::span<const Vector2> subject, std::span<const Vector2> clip);

// Points of a 16-gon with the circle's area (its radius is widened slightly so the area matches), counter-clockwise.
inline constexpr int kCirclePolygonPoints = 16;
void CirclePolygon(Vector2 center, float radius, Vector2 (&out)[kCirclePolygonPoints]);

}  // namespace engine::physics
