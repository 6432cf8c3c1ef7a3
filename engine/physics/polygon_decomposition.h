#pragma once
// Splitting outlines into the convex pieces Box2D can collide (at most b2_maxPolygonVertices = 8 vertices).
// Pure geometry; no Box2D types. Used for polygon shapes and fluid areas.

#include <span>
#include <vector>

#include "engine/math/vector2.h"

namespace engine::physics {

// The signed area of a closed outline, positive when counter-clockwise.
float SignedArea(std::span<const Vector2> outline);

// True when the outline is convex (collinear vertices allowed), either winding.
bool IsConvex(std::span<const Vector2> outline);

struct Decomposition {
  std::vector<std::vector<Vector2>> pieces;  // convex, counter-clockwise, 3..maxVertices vertices each
  bool complete = true;  // false when the outline was self-intersecting and part of it could not be split
};

// Splits a simple closed outline (either winding, concave allowed, no holes) into convex pieces: ear clipping into
// triangles, then merging neighbours while the result stays convex and within maxVertices (Hertel-Mehlhorn).
// Repeated points and collinear points are removed first; an outline with fewer than 3 distinct points or no area
// gives no pieces. The pieces cover exactly the outline's area. maxVertices below 3 is treated as 3.
Decomposition DecomposeToConvex(std::span<const Vector2> outline, int maxVertices = 8);

}  // namespace engine::physics
