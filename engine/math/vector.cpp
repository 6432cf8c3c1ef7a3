// Out-of-line parts of Vector2, Vector3 and Vector4: checked indexing and the functions with branches.
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
namespace {

// Being noreturn lets the default case of the operator[] switches end without a return value.
[[noreturn]] void ThrowIndex(const char* type, int index) {
  throw std::out_of_range(std::string(type) + " index out of range: " + std::to_string(index));
}

// Shared by the three vector types. A negative maxDistanceDelta moves away from target: from (0,
// 0) to (3, 4), a step of 2 gives (1.2, 1.6) and a step of -5 gives (-3, -4).
template <typename V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
  const V delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // Comparing squares spares the root when target is within reach. The sign test is needed because
  // squaring would make -5 look like 5, and the zero test keeps the division below from producing
  // NaN.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <typename V>
V ClampMagnitudeImpl(V v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  // Scales by the ratio of lengths, so the direction is kept: (3, 4) limited to 2 has 25 > 4 and
  // becomes (1.2, 1.6). An infinite maxLength never passes the test, which is how SmoothDampImpl
  // runs without a speed limit.
  if (sqr > maxLength * maxLength && sqr > 0.0f) return v * (maxLength / std::sqrt(sqr));
  return v;
}

template <typename V>
float AngleImpl(V from, V to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // The threshold applies to the product of both lengths, so two vectors of length 1e-8 (product
  // 1e-16) give 0.
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient of parallel vectors just past 1, where acos returns NaN; hence
  // the clamp.
  const float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

// The critically damped spring of Mathf::SmoothDamp on a whole vector: the speed limit applies to the length of
// the change, and the overshoot test to the direction of travel.
template <typename V>
V SmoothDampImpl(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negation so that a NaN deltaTime also returns here, with velocity left as it was.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Rational approximation of exp(-x): at x = 1 the divisor is 2.715, giving 0.3683 against the
  // exact 0.3679.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V originalTarget = target;
  const V change = ClampMagnitudeImpl(current - target, maxSpeed * smoothTime);
  // Pulls the working target in to match the clamped change. In one dimension, going from 0 to 100
  // with maxSpeed 10 and smoothTime 0.5, change is cut from -100 to -5 and this step aims at 5.
  target = current - change;
  const V temp = (velocity + change * omega) * deltaTime;
  // velocity carries the spring's state between steps, so the caller must pass the same variable
  // back on the next call.
  velocity = (velocity - temp * omega) * decay;
  V output = target + (change + temp) * decay;
  // Positive once output lies beyond the real target: going from 9 to 10 and landing on 10.2 gives
  // 1 * 0.2. Snapping also clears velocity, or the next step would carry on past the target.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}

}  // namespace

// ---- Vector2 ----

float Vector2::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: ThrowIndex("Vector2", index);
  }
}

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: ThrowIndex("Vector2", index);
  }
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }

float Vector2::Angle(Vector2 from, Vector2 to) { return AngleImpl(from, to); }

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  const float unsignedAngle = Angle(from, to);
  const float cross = from.x * to.y - from.y * to.x;
  // Opposite vectors have a cross of 0 and so give +180, never -180. From (1, 0) to (0, 1) the
  // cross is 1, which gives +90.
  return cross < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  return SmoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
  // Reverses the part along the normal: (1, -1) off (0, 1) has a dot of -1 and becomes (1, 1).
  return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}

// ---- Vector3 ----

float Vector3::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: ThrowIndex("Vector3", index);
  }
}

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: ThrowIndex("Vector3", index);
  }
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }

float Vector3::Angle(Vector3 from, Vector3 to) { return AngleImpl(from, to); }

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float unsignedAngle = Angle(from, to);
  // Just the sign of the dot counts, so axis need not be a unit vector. From forward to right
  // about up gives +90; swapping the two gives -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < 1e-12f) return zero;
  // Dividing by the squared length lets onNormal have any length above the cutoff: (3, 4, 0) onto
  // (2, 0, 0) is 6 / 4 = 1.5 times onNormal, or (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

namespace {

// Rotates the unit vector `direction` by `radians` about the unit `axis` (Rodrigues).
Vector3 RotateAbout(Vector3 direction, Vector3 axis, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return direction * c + Vector3::Cross(axis, direction) * s + axis * (Vector3::Dot(axis, direction) * (1.0f - c));
}

// A unit vector perpendicular to the unit vector d.
Vector3 AnyPerpendicular(Vector3 d) {
  Vector3 axis = Vector3::Cross(d, Vector3::up);
  // Near up or down the first cross product is too short to give a dependable direction; right is
  // then almost at a right angle to d.
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(d, Vector3::right);
  return axis.normalized();
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.magnitude(), lengthB = b.magnitude();
  if (lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);
  const Vector3 dirA = a / lengthA, dirB = b / lengthB;
  const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
  const float length = lengthA + (lengthB - lengthA) * t;
  // Below about 0.8 degrees the cross product is too short for a steady axis, and a normalized
  // lerp of the directions is practically the same as the arc.
  if (cosine > 0.9999f) return LerpUnclamped(dirA, dirB, t).normalized() * length;
  const float angle = std::acos(cosine);
  Vector3 axis = Cross(dirA, dirB);
  // Nearly parallel directions have already returned, so a tiny cross product here means opposite
  // ones.
  axis = axis.sqrMagnitude() < 1e-10f ? AnyPerpendicular(dirA) : axis.normalized();
  // Halfway from (2, 0, 0) to (0, 4, 0) turns 45 degrees about +z at length 3, giving about (2.12,
  // 2.12, 0).
  return RotateAbout(dirA, axis, angle * t) * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float lengthCurrent = current.magnitude(), lengthTarget = target.magnitude();
  // A vector this short has no usable direction, so the step is linear and maxRadiansDelta plays
  // no part.
  if (lengthCurrent <= 1e-5f || lengthTarget <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 from = current / lengthCurrent, to = target / lengthTarget;
  const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
  const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
  // The second test returns for aligned vectors even when maxRadiansDelta is negative; otherwise a
  // negative value reaches the rotation below and turns away from target.
  if (angle <= maxRadiansDelta || angle < 1e-6f) return to * length;
  Vector3 axis = Cross(from, to);
  axis = axis.sqrMagnitude() < 1e-10f ? AnyPerpendicular(from) : axis.normalized();
  return RotateAbout(from, axis, maxRadiansDelta) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  return SmoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// ---- Vector4 ----

float Vector4::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: ThrowIndex("Vector4", index);
  }
}

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: ThrowIndex("Vector4", index);
  }
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
  // w counts like the other components, in the dot products as well as in the result.
  const float sqr = Dot(b, b);
  if (sqr < 1e-12f) return zero;
  return b * (Dot(a, b) / sqr);
}

}  // namespace engine
