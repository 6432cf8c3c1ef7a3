#pragma once
// The concrete 2D colliders (base: engine/physics/collider2d.h). Sizes and points are in the object's local
// units (before its lossy scale), around the object's origin plus `offset`.
//
// - BoxCollider2D: size (default 1 x 1; negative values count as their magnitude).
// - CircleCollider2D: radius (default 0.5; negative counts as 0).
// - PolygonCollider2D: one or more closed outlines (paths; concave allowed, no holes). Added to an object whose
//   SpriteRenderer has a sprite, with no paths of its own (a new component, not one loaded with paths), it takes
//   the sprite's outline, or the box of the sprite's bounds when the sprite has no outline; otherwise a 1 x 1
//   box. Set when the collider first wakes (at AddComponent on an active object).
// - EdgeCollider2D: an open chain of segments through `points` (default (-0.5, 0) to (0.5, 0)); no inside, so
//   point queries never find it. Fewer than two points: no extent.
// Geometry without extent (zero size, fewer than three distinct polygon points) touches nothing and is never
// found. Points that are not finite are replaced by 0 (logged) by the setters.

#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D, engine::Collider2D)

 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  static void Describe(TypeBuilder<BoxCollider2D>& t);

 protected:
  physics::ShapeGeometry LocalGeometry() const override;
  void SetSizeFromAnimation(Vector2 size) override { SetSize(size); }

 private:
  Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D, engine::Collider2D)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  static void Describe(TypeBuilder<CircleCollider2D>& t);

 protected:
  physics::ShapeGeometry LocalGeometry() const override;
  void SetSizeFromAnimation(Vector2 size) override { SetRadius(0.5f * (size.x > size.y ? size.x : size.y)); }

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D, engine::Collider2D)

 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  // The path at index; an index out of range logs an error and gives an empty path.
  std::vector<Vector2> GetPath(int index) const;
  // Sets the path at index; index == pathCount() appends; another index is refused (logged).
  void SetPath(int index, std::vector<Vector2> points);
  void SetPaths(std::vector<std::vector<Vector2>> paths);
  const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
  // Replaces the paths by a box of the given size around (0, 0) (the usual engine's CreatePrimitive, 4 sides).
  void SetBox(Vector2 size);

  static void Describe(TypeBuilder<PolygonCollider2D>& t);

 protected:
  physics::ShapeGeometry LocalGeometry() const override;
  void SetSizeFromAnimation(Vector2) override {}
  void Awake() override;

 private:
  std::vector<std::vector<Vector2>> paths_;
};

class EdgeCollider2D : public Collider2D {
  ENGINE_COMPONENT(EdgeCollider2D, engine::Collider2D)

 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  static void Describe(TypeBuilder<EdgeCollider2D>& t);

 protected:
  physics::ShapeGeometry LocalGeometry() const override;
  void SetSizeFromAnimation(Vector2) override {}

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
