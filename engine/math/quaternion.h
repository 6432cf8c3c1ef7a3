#pragma once
// Rotation quaternion (float) with the usual engine's conventions. Value type, no allocation.
// - Euler(x, y, z) in degrees rotates about z first, then x, then y (each about the fixed world axes), i.e.
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// - eulerAngles() reads such a rotation back with each angle in [0, 360) (x within [0, 90] or [270, 360)).
// - a * b applies b first, then a; q * v rotates the vector v.
// - q == p when |Dot(q, p)| > 1 - 1e-6: q and -q are the same rotation and compare equal.
// - Functions that need a unit quaternion take the input as given (keep rotations normalised); the ones that
//   build rotations return unit quaternions, and degenerate input (zero axis, zero direction) gives identity.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  float operator[](int index) const;  // checked, throws std::out_of_range
  float& operator[](int index);
  void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation of `degrees` about axis (normalised here); a (near) zero axis gives identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward (+z) points along forward and whose up is as close to `up` as possible.
  // A zero forward gives identity; a forward parallel to up gives the shortest turn from +z to forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3{0.0f, 1.0f, 0.0f});
  // The shortest rotation turning the direction `from` onto `to`. Opposite directions turn 180 degrees about
  // an axis perpendicular to from; a zero vector gives identity.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  // Each angle in [0, 360). At the poles (x = 90 or 270) z reads 0 and y carries the whole turn.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees) { *this = Euler(degrees); }
  // Angle in degrees [0, 360] and unit axis; identity gives angle 0 and axis right (+x).
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // Unit quaternion; a (near) zero quaternion gives identity.
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }

  static Quaternion Normalize(Quaternion q) { return q.normalized(); }
  // The opposite rotation (conjugate over squared norm); a zero quaternion gives identity.
  static Quaternion Inverse(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees [0, 180] between two unit rotations; 0 when they are equal.
  static float Angle(Quaternion a, Quaternion b);
  // Normalised lerp along the shorter way; t clamped to [0, 1] for Lerp and Slerp.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Constant-rate interpolation along the shorter arc.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta (reaches to exactly when closer; negative moves away).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // Composition: (a * b) * v == a * (b * v).
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates v (q is assumed unit).
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2 * cross(u, cross(u, v) + w * v), u = (x, y, z)
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  friend bool operator==(Quaternion a, Quaternion b) {
    const float d = Dot(a, b);
    return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
  }
  friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
