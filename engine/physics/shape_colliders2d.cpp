/*
 * Holds the shape data of the 2D colliders and turns it into physics::ShapeGeometry. Data enters
 * through the setters, which put unusable numbers right, store the result and then call
 * GeometryChanged(). LocalGeometry() builds a new shape from the stored fields and offset() on
 * each call, so nothing derived is kept here that could go stale. A polygon collider can also fill
 * its own paths when it wakes.
 */
#include "engine/physics/shape_colliders2d.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rendering/sprite_renderer.h"

namespace engine {

namespace {

// Only the bad component is replaced: (NaN, 3) becomes (0, 3).
Vector2 Finite(Vector2 p, const Component& owner, const char* what) {
  if (std::isfinite(p.x) && std::isfinite(p.y)) return p;
  Debug::LogWarning(owner.gameObject().Path() + ": " + what + ": a point that is not finite was replaced by 0");
  return {std::isfinite(p.x) ? p.x : 0.0f, std::isfinite(p.y) ? p.y : 0.0f};
}

// Taking the magnitude of the size keeps the corner order the same for negative sizes. Size (2,
// -1) around (0, 0) gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
std::vector<Vector2> BoxPath(Vector2 center, Vector2 size) {
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  return {{center.x - hx, center.y - hy}, {center.x + hx, center.y - hy}, {center.x + hx, center.y + hy},
          {center.x - hx, center.y + hy}};
}

}  // namespace

// ---- Box ----

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size_); }

// A negative size is stored and returned by size() with its sign; LocalGeometry() alone takes the
// magnitude.
void BoxCollider2D::SetSize(Vector2 size) {
  size_ = Finite(size, *this, "BoxCollider2D.SetSize");
  GeometryChanged();
}

physics::ShapeGeometry BoxCollider2D::LocalGeometry() const {
  return physics::ShapeGeometry::Box({std::fabs(size_.x), std::fabs(size_.y)}, offset());
}

// ---- Circle ----

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius_); }

void CircleCollider2D::SetRadius(float radius) {
  // NaN, infinity and negative radii all become 0 here, without a log line.
  radius_ = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
  GeometryChanged();
}

physics::ShapeGeometry CircleCollider2D::LocalGeometry() const {
  // The check is repeated because Describe registers radius_ itself, so a value need not have
  // passed through SetRadius.
  return physics::ShapeGeometry::Circle(std::isfinite(radius_) && radius_ > 0.0f ? radius_ : 0.0f, offset());
}

// ---- Polygon ----

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) { t.Field("paths", &PolygonCollider2D::paths_); }

void PolygonCollider2D::Awake() {
  if (paths_.empty()) {
    const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    const Sprite* sprite = renderer != nullptr ? renderer->sprite().get() : nullptr;
    if (sprite != nullptr && !sprite->outline.empty()) {
      paths_ = sprite->outline;
    } else if (sprite != nullptr) {
      const Bounds b = sprite->bounds();
      paths_.push_back(BoxPath({b.center.x, b.center.y}, {b.size().x, b.size().y}));
    } else {
      paths_.push_back(BoxPath({}, {1.0f, 1.0f}));
    }
  }
  // The base runs last so that it finds the paths already filled; the code above writes paths_
  // without calling GeometryChanged().
  Collider2D::Awake();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    Debug::LogError(gameObject().Path() + ": PolygonCollider2D.GetPath(" + std::to_string(index) +
                    ") out of range (" + std::to_string(pathCount()) + " paths)");
    return {};
  }
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  // One past the end is allowed, since it means append: with 2 paths, index 2 adds a third and
  // index 3 is refused.
  if (index < 0 || index > pathCount()) {
    Debug::LogError(gameObject().Path() + ": PolygonCollider2D.SetPath(" + std::to_string(index) +
                    ") out of range (" + std::to_string(pathCount()) + " paths); ignored");
    return;
  }
  for (Vector2& p : points) p = Finite(p, *this, "PolygonCollider2D.SetPath");
  if (index == pathCount()) {
    paths_.push_back(std::move(points));
  } else {
    paths_[static_cast<std::size_t>(index)] = std::move(points);
  }
  GeometryChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
  for (auto& path : paths) {
    for (Vector2& p : path) p = Finite(p, *this, "PolygonCollider2D.SetPaths");
  }
  paths_ = std::move(paths);
  GeometryChanged();
}

// The size is checked before the corners are built, so a warning names SetBox and not SetPaths.
void PolygonCollider2D::SetBox(Vector2 size) { SetPaths({BoxPath({}, Finite(size, *this, "PolygonCollider2D.SetBox"))}); }

physics::ShapeGeometry PolygonCollider2D::LocalGeometry() const {
  return physics::ShapeGeometry::Polygon(paths_, offset());
}

// ---- Edge ----

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) { t.Field("points", &EdgeCollider2D::points_); }

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  for (Vector2& p : points) p = Finite(p, *this, "EdgeCollider2D.SetPoints");
  points_ = std::move(points);
  GeometryChanged();
}

physics::ShapeGeometry EdgeCollider2D::LocalGeometry() const {
  return physics::ShapeGeometry::Edge(points_, offset());
}

}  // namespace engine
