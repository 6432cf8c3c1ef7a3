/*
 * Builds rotations from Euler angles, an axis, directions or a basis, reads them back as angles,
 * and interpolates between them. Direction-based construction goes through FromBasis or the
 * half-angle formula of FromToRotation, and LookRotation falls back on the latter when up gives no
 * usable side axis. Interpolation first puts both quaternions on the same side, since q and -q are
 * one rotation, then blends and renormalises. RotateTowards turns an angle limit into a fraction
 * for SlerpUnclamped. Near-zero lengths and near-parallel directions are handled before the
 * divisions they would spoil.
 */
#include "engine/math/quaternion.h"

#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// A unit vector perpendicular to the unit vector d.
Vector3 AnyPerpendicular(Vector3 d) {
  // The cross product shrinks to zero as d nears up or down, and normalising it would then amplify
  // rounding error. Below a length of about 0.001 the right axis is used, which is nearly
  // perpendicular to such a d.
  Vector3 axis = Vector3::Cross(d, Vector3::up);
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(d, Vector3::right);
  return axis.normalized();
}

// Radians to degrees wrapped into [0, 360) after rounding to float (359.99999995 must not read back as 360).
float WrappedDegrees(double radians) {
  double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
  if (degrees < 0.0) degrees += 360.0;
  const float result = static_cast<float>(degrees);
  return result >= 360.0f ? 0.0f : result + 0.0f;  // + 0 turns -0 into 0
}

// Unit quaternion of the rotation matrix with the given columns (right, up, forward), which must be orthonormal.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes a root for one component, with s equal to four times it, and divides the
  // others by s. Choosing by trace or largest diagonal entry keeps s well away from zero. A half
  // turn about y has diagonal (-1, 1, -1) and trace -1, so the third branch gives s = 4 and y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

float& Quaternion::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Quaternion index out of range: " + std::to_string(index));
  }
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // Dividing by 360 rather than 180 converts to radians and halves the angle in one step, as
  // quaternion components use half angles.
  const double hx = xDegrees * (3.14159265358979323846 / 360.0);
  const double hy = yDegrees * (3.14159265358979323846 / 360.0);
  const double hz = zDegrees * (3.14159265358979323846 / 360.0);
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz, expanded.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  // No direction can be read from a zero quaternion, and the division below would blow up.
  if (n < 1e-20) return Vector3::zero;
  const double s = 2.0 / n;  // also right for a quaternion that is not quite unit
  // Only the matrix entries needed are built. In this rotation order m12 is -sin(x), while m10 and
  // m11 are cos(x) times sin(z) and cos(z).
  const double m12 = s * (qy * qz - qw * qx);
  const double m02 = s * (qx * qz + qw * qy);
  const double m22 = 1.0 - s * (qx * qx + qy * qy);
  const double m10 = s * (qx * qy + qw * qz);
  const double m11 = 1.0 - s * (qx * qx + qz * qz);
  // The root is never negative, which confines x to -90..90 before wrapping; Euler(-30, 0, 0)
  // reads back as x = 330. Using atan2 instead of asin keeps precision near the poles and needs no
  // clamp.
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  const double angleX = std::atan2(-m12, cosX);
  double angleY = 0.0, angleZ = 0.0;
  if (cosX > 1e-4) {
    angleY = std::atan2(m02, m22);
    angleZ = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: only y +- z is defined; put it all in y.
    const double m20 = s * (qx * qz - qw * qy);
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    // At x = 90 these entries depend only on y - z, so Euler(90, 30, 10) reads back as (90, 20,
    // 0), the same rotation.
    angleY = std::atan2(-m20, m00);
  }
  return {WrappedDegrees(angleX), WrappedDegrees(angleY), WrappedDegrees(angleZ)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0f) return identity;
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = normalized();
  // Rounding can push w slightly past 1, where acos returns NaN.
  const float clampedW = Mathf::Clamp(q.w, -1.0f, 1.0f);
  degrees = 2.0f * std::acos(clampedW) * Mathf::Rad2Deg;
  const float s = std::sqrt(1.0f - clampedW * clampedW);
  // s is the sine of the half angle and the divisor for the axis. It also vanishes at w = -1, a
  // full turn, which is therefore reported as 0 degrees rather than 360.
  if (s < 1e-6f) {
    degrees = 0.0f;
    axis = Vector3::right;
  } else {
    axis = Vector3{q.x / s, q.y / s, q.z / s};
  }
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-6f) return identity;
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float n = Dot(q, q);
  // The limit is on the squared length, so it matches the 1e-6 length limit in normalized().
  // Dividing by n makes q * Inverse(q) identity for non-unit input too: length 2 gives an inverse
  // of length 0.5.
  if (n < 1e-12f) return identity;
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. The dot is
  // the cosine of half the angle, so 0.7071 gives 90 degrees. Differences under roughly 0.16
  // degrees come out as 0.
  const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Without the flip the blend would take the long way round, and mixing q with -q could pass
  // through zero length.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  // This also keeps sinTheta away from zero in the divisions below. After the flip theta is at
  // most 90 degrees, so there is no second zero at 180.
  if (cosine > 0.9995f) return LerpUnclamped(a, b, t);  // nearly equal: lerp is exact enough and stable
  const float theta = std::acos(cosine);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero, and finishes the turn once Angle can no longer tell the two apart.
  if (angle == 0.0f) return to;
  // With 90 degrees left and a limit of 30, t is 1/3. Only the upper end is capped, so a negative
  // limit gives a negative t and extrapolates away from to.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(up.normalized(), f);
  if (r.magnitude() <= 1e-5f) return FromToRotation(Vector3::forward, f);
  // The cross product's length is the sine of the angle between up and f, so it must be rescaled
  // before FromBasis, which needs unit columns. f and r are then perpendicular units, and their
  // cross product is already unit length.
  r.Normalize();
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity;
  // Here s below would approach zero and the cross product would give no axis. A w of 0 means a
  // half turn about the chosen axis.
  if (d <= -1.0f + 1e-6f) {
    const Vector3 axis = AnyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(a, b);
  // s is twice the cosine of the half angle, so c / s has the length of its sine and s * 0.5 is w.
  // Turning +x to +y gives d = 0, s = 1.4142 and (0, 0, 0.7071, 0.7071), with no trigonometric
  // call.
  const float s = std::sqrt((1.0f + d) * 2.0f);
  return Quaternion{c.x / s, c.y / s, c.z / s, s * 0.5f}.normalized();
}

}  // namespace engine
