// Rect and Bounds tests that need more than one line.
#include "engine/math/bounds.h"
#include "engine/math/mathf.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

// The rectangle with non-negative width and height covering the same area.
Rect Upright(const Rect& r) {
  // A negative size means the origin lies on the far edge: x = 10 with width -4 becomes x = 6 with
  // width 4.
  Rect u = r;
  if (u.width < 0.0f) {
    u.x += u.width;
    u.width = -u.width;
  }
  if (u.height < 0.0f) {
    u.y += u.height;
    u.height = -u.height;
  }
  return u;
}

}  // namespace

// The minimum edges belong to the rectangle and the maximum edges do not, so a point on the border
// shared by two neighbours is in only one of them.
bool Rect::Contains(Vector2 point, bool allowInverse) const {
  const Rect r = allowInverse ? Upright(*this) : *this;
  return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  const Rect a = allowInverse ? Upright(*this) : *this;
  const Rect b = allowInverse ? Upright(other) : other;
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
  return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x), Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalized) {
  return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalized.x), Mathf::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
}

// Unlike Rect::Contains, both faces on each axis count as inside, so a box of zero size still
// contains its own center.
bool Bounds::Contains(Vector3 point) const {
  const Vector3 lo = min(), hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

// Two boxes meet only if their ranges meet on all three axes; touching at a face, edge or corner
// is enough.
bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

}  // namespace engine
