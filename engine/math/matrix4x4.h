#pragma once
// 4x4 float matrix for transforms, column-major like the usual engine: m[column * 4 + row], and (row, col)
// access. Column vectors: M * v, so A * B applies B first. Value type, no allocation.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // column-major

  static const Matrix4x4 zero, identity;

  // Checked: row and column in [0, 3], throws std::out_of_range otherwise.
  float operator()(int row, int column) const;
  float& operator()(int row, int column);
  Vector4 GetColumn(int index) const;  // checked
  Vector4 GetRow(int index) const;     // checked
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);

  // Translation * Rotation * Scale: scales first, then rotates, then moves. Zero and negative scales are kept.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);

  // Full 4x4 inverse. A singular matrix (|determinant| below 1e-30, e.g. a zero scale) has no inverse and gives
  // Matrix4x4::zero, as the usual engine does; callers that must invert zero scales use a per-axis safe inverse.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Full projective transform of a point (divides by w; w == 0 leaves the point undivided).
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine transform of a point (ignores the bottom row): faster, exact for TRS matrices.
  Vector3 MultiplyPoint3x4(Vector3 point) const {
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
  }
  // Transforms a direction (no translation).
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  // Exact comparison of all sixteen entries.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace engine
