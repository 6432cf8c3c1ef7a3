#pragma once
// Axis-aligned 2D rectangle from a corner (x, y) and a size (width, height), float. Value type.
// Width and height may be negative (the rectangle is then "inverted"); xMin/xMax are the x edges as stored
// (x and x + width), not sorted. Contains is half-open: [xMin, xMax) x [yMin, yMax).
// Equality is exact.

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Moving one edge keeps the opposite edge where it is.
  void SetXMin(float value) { const float oldMax = xMax(); x = value; width = oldMax - x; }
  void SetYMin(float value) { const float oldMax = yMax(); y = value; height = oldMax - y; }
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  void SetPosition(Vector2 p) { x = p.x; y = p.y; }
  void SetSize(Vector2 s) { width = s.x; height = s.y; }
  void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }  // keeps the size

  // Half-open test. With allowInverse a negative width or height is first turned the right way round;
  // without it an inverted rectangle contains nothing.
  bool Contains(Vector2 point, bool allowInverse = false) const;
  bool Contains(Vector3 point, bool allowInverse = false) const { return Contains(Vector2(point), allowInverse); }
  // True when the interiors overlap (touching edges do not count). allowInverse as for Contains.
  bool Overlaps(const Rect& other, bool allowInverse = false) const;

  // Point inside the rectangle to normalised (0..1) coordinates, clamped; and back.
  static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
  static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);

  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
