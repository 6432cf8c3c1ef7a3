#pragma once
// 4D vector (float). Value type, no allocation. Converts implicitly from Vector2 / Vector3 (missing parts 0) and
// to them (extra parts dropped). Equality is approximate: squared distance below 1e-10. Indexing [0..3] is
// checked and throws std::out_of_range otherwise.

#include <cmath>

#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}                // NOLINT: implicit by design
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}        // NOLINT: implicit by design
  constexpr operator Vector2() const { return {x, y}; }           // NOLINT: implicit by design
  constexpr operator Vector3() const { return {x, y, z}; }        // NOLINT: implicit by design

  static const Vector4 zero, one, positiveInfinity, negativeInfinity;

  float operator[](int index) const;
  float& operator[](int index);
  void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; a vector of magnitude <= 1e-5 gives zero.
  Vector4 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : Vector4{};
  }
  void Normalize() { *this = normalized(); }
  void Scale(Vector4 s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }

  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  static Vector4 Max(Vector4 a, Vector4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) {  // t clamped to [0, 1]
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
  }
  // Moves by at most maxDistanceDelta towards target (reaches it exactly when closer).
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  // Projection onto the line along b; a (near) zero b gives zero.
  static Vector4 Project(Vector4 a, Vector4 b);

  Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  friend Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
  friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
  friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{INFINITY, INFINITY, INFINITY, INFINITY};
inline constexpr Vector4 Vector4::negativeInfinity{-INFINITY, -INFINITY, -INFINITY, -INFINITY};

}  // namespace engine
