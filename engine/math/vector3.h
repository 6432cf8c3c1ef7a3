#pragma once
// 3D vector (float). Value type, no allocation. Converts implicitly from Vector2 (z = 0) and to Vector2 (z dropped).
// Equality is approximate: a == b when the squared distance is below 1e-10. Indexing [0..2] is checked and
// throws std::out_of_range otherwise. Left-handed axes as in the usual engine: right +x, up +y, forward +z.

#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit by design
  constexpr operator Vector2() const { return {x, y}; }      // NOLINT: implicit by design, drops z

  static const Vector3 zero, one, up, down, left, right, forward, back;
  static const Vector3 positiveInfinity, negativeInfinity;

  float operator[](int index) const;
  float& operator[](int index);
  void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Unit vector in the same direction; a vector of magnitude <= 1e-5 gives zero.
  Vector3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  void Normalize() { *this = normalized(); }
  void Scale(Vector3 s) { x *= s.x; y *= s.y; z *= s.z; }

  static Vector3 Normalize(Vector3 v) { return v.normalized(); }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static float SqrDistance(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {  // t clamped to [0, 1]
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
  }
  // Spherical interpolation of position vectors: the direction turns at a constant rate about the axis between
  // them while the length is lerped. Defined everywhere: a (near) zero vector falls back to Lerp; opposite
  // vectors turn about an axis perpendicular to a (Cross(a, up), or Cross(a, right) when a is along up).
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  // Moves by at most maxDistanceDelta towards target (reaches it exactly when closer).
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Turns current towards target by at most maxRadiansDelta and changes its length by at most maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
  // The vector shortened to maxLength when longer.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle signed by which side of the plane through `axis` the turn goes (positive: clockwise looking along axis,
  // as in the usual left-handed engine).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // Mirror of inDirection off the surface with the given (unit) normal.
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
  }
  // Projection onto the line along onNormal; a (near) zero onNormal gives zero.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // v minus its projection onto planeNormal.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // Critically damped spring per component (see Mathf::SmoothDamp); deltaTime <= 0 returns current.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend bool operator==(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
  }
  friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{INFINITY, INFINITY, INFINITY};
inline constexpr Vector3 Vector3::negativeInfinity{-INFINITY, -INFINITY, -INFINITY};

}  // namespace engine
