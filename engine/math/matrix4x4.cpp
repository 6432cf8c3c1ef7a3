/*
 * Builds, combines, inverts and applies 4x4 transforms held as sixteen floats, one column after
 * another. The builders put rotation and scale in the upper 3x3 and translation in m[12] to m[14],
 * so a point is transformed by plain multiply-adds. determinant() and inverse() share one set of
 * 2x2 sub-determinants, computed in double and narrowed to float only at the end. Access by row or
 * column is bounds-checked, while the arithmetic indexes the array directly. Results come back as
 * new values; the setters and the writable operator() work on the matrix itself.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void CheckIndex(int index, const char* what) {
  if (index < 0 || index > 3) throw std::out_of_range(std::string("Matrix4x4 ") + what + " out of range: " +
                                                      std::to_string(index));
}

}  // namespace

// The cast lets reads share the checks of the writable overload. The reference is read at once and
// returned as a copy, so a const matrix is not written.
float Matrix4x4::operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

float& Matrix4x4::operator()(int row, int column) {
  // Both indices need their own check: row 4 of column 0 would otherwise land silently on m[4],
  // which is row 0 of column 1.
  CheckIndex(row, "row");
  CheckIndex(column, "column");
  return m[column * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int index) const {
  CheckIndex(index, "column");
  return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
  CheckIndex(index, "row");
  // Neighbours in a row lie four floats apart, so row 3 is m[3], m[7], m[11], m[15].
  return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
  CheckIndex(index, "column");
  for (int row = 0; row < 4; ++row) m[index * 4 + row] = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
  CheckIndex(index, "row");
  for (int column = 0; column < 4; ++column) m[column * 4 + index] = row[column];
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Rotate(rotation);
  // Multiplying whole columns of the rotation by x, y and z gives R * S, so scale acts along the
  // local axes before the turn. Scaling rows instead would give S * R and shear a rotated object
  // under uneven scale. The bottom row stays (0, 0, 0, 1) from Rotate.
  for (int row = 0; row < 3; ++row) {
    r.m[row] *= scale.x;
    r.m[4 + row] *= scale.y;
    r.m[8 + row] *= scale.z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 r = identity;
  r.m[12] = offset.x;
  r.m[13] = offset.y;
  r.m[14] = offset.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // Expects a unit quaternion; it is not normalised here, and another length would distort the
  // matrix. A 90 degree turn about y, (0, 0.7071, 0, 0.7071), gives yy = wy = 1, so the third
  // column becomes (1, 0, 0) and +z turns to +x.
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r.m[0] = 1.0f - (yy + zz);
  r.m[1] = xy + wz;
  r.m[2] = xz - wy;
  r.m[4] = xy - wz;
  r.m[5] = 1.0f - (xx + zz);
  r.m[6] = yz + wx;
  r.m[8] = xz + wy;
  r.m[9] = yz - wx;
  r.m[10] = 1.0f - (xx + yy);
  // The other entries of the last row and column keep their default 0, leaving no translation and
  // w unchanged.
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 r;
  r.m[0] = scale.x;
  r.m[5] = scale.y;
  r.m[10] = scale.z;
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      // Each result column is a applied to the same column of b. Writing into a separate r keeps
      // the inputs intact while they are still being read.
      r.m[column * 4 + row] = a.m[row] * b.m[column * 4] + a.m[4 + row] * b.m[column * 4 + 1] +
                              a.m[8 + row] * b.m[column * 4 + 2] + a.m[12 + row] * b.m[column * 4 + 3];
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
          a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
          a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
          a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    // Float comparison, so -0 equals 0 and a matrix holding NaN is unequal even to itself.
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // w is 1 for affine matrices, which skips the division; 0 must skip it to avoid dividing by
  // zero. With w = 2, an affine result of (2, 4, 2) becomes (1, 2, 1).
  if (w == 0.0f || w == 1.0f) return affine;
  return affine / w;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r.m[row * 4 + column] = m[column * 4 + row];
  }
  return r;
}

// Cofactor expansion in double: the 2x2 sub-determinants of the top two and bottom two rows.
namespace {

// s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3. In both sets the index names the
// column pair: 0 is (0,1), 1 is (0,2), 2 is (0,3), 3 is (1,2), 4 is (1,3), 5 is (2,3).
struct Cofactors {
  double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
};

Cofactors Compute(const float* m) {
  auto at = [m](int row, int column) { return static_cast<double>(m[column * 4 + row]); };
  Cofactors c{};
  c.s0 = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
  c.s1 = at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2);
  c.s2 = at(0, 0) * at(1, 3) - at(1, 0) * at(0, 3);
  c.s3 = at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2);
  c.s4 = at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3);
  c.s5 = at(0, 2) * at(1, 3) - at(1, 2) * at(0, 3);
  c.c5 = at(2, 2) * at(3, 3) - at(3, 2) * at(2, 3);
  c.c4 = at(2, 1) * at(3, 3) - at(3, 1) * at(2, 3);
  c.c3 = at(2, 1) * at(3, 2) - at(3, 1) * at(2, 2);
  c.c2 = at(2, 0) * at(3, 3) - at(3, 0) * at(2, 3);
  c.c1 = at(2, 0) * at(3, 2) - at(3, 0) * at(2, 2);
  c.c0 = at(2, 0) * at(3, 1) - at(3, 0) * at(2, 1);
  return c;
}

double Determinant(const Cofactors& c) {
  // Each s is paired with the c of the two remaining columns, so the indices sum to 5. Scale (2,
  // 3, 4) has s0 = 6 and c5 = 4, the other products vanish, and the result is 24.
  return c.s0 * c.c5 - c.s1 * c.c4 + c.s2 * c.c3 + c.s3 * c.c2 - c.s4 * c.c1 + c.s5 * c.c0;
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(Determinant(Compute(m))); }

Matrix4x4 Matrix4x4::inverse() const {
  const Cofactors c = Compute(m);
  const double det = Determinant(c);
  // The negated comparison also catches NaN, which fails every ordering test; an infinite
  // determinant is rejected separately.
  if (!(std::fabs(det) >= 1e-30) || !std::isfinite(det)) return zero;
  const double inv = 1.0 / det;
  auto at = [this](int row, int column) { return static_cast<double>(m[column * 4 + row]); };
  double r[4][4];  // r[row][column]
  // Adjugate over determinant: result columns 0 and 1 combine rows 1 and 0 with the c terms,
  // columns 2 and 3 combine rows 3 and 2 with the s terms. The signs alternate like a chessboard,
  // so a change to one entry must keep that pattern.
  r[0][0] = (at(1, 1) * c.c5 - at(1, 2) * c.c4 + at(1, 3) * c.c3) * inv;
  r[0][1] = (-at(0, 1) * c.c5 + at(0, 2) * c.c4 - at(0, 3) * c.c3) * inv;
  r[0][2] = (at(3, 1) * c.s5 - at(3, 2) * c.s4 + at(3, 3) * c.s3) * inv;
  r[0][3] = (-at(2, 1) * c.s5 + at(2, 2) * c.s4 - at(2, 3) * c.s3) * inv;
  r[1][0] = (-at(1, 0) * c.c5 + at(1, 2) * c.c2 - at(1, 3) * c.c1) * inv;
  r[1][1] = (at(0, 0) * c.c5 - at(0, 2) * c.c2 + at(0, 3) * c.c1) * inv;
  r[1][2] = (-at(3, 0) * c.s5 + at(3, 2) * c.s2 - at(3, 3) * c.s1) * inv;
  r[1][3] = (at(2, 0) * c.s5 - at(2, 2) * c.s2 + at(2, 3) * c.s1) * inv;
  r[2][0] = (at(1, 0) * c.c4 - at(1, 1) * c.c2 + at(1, 3) * c.c0) * inv;
  r[2][1] = (-at(0, 0) * c.c4 + at(0, 1) * c.c2 - at(0, 3) * c.c0) * inv;
  r[2][2] = (at(3, 0) * c.s4 - at(3, 1) * c.s2 + at(3, 3) * c.s0) * inv;
  r[2][3] = (-at(2, 0) * c.s4 + at(2, 1) * c.s2 - at(2, 3) * c.s0) * inv;
  r[3][0] = (-at(1, 0) * c.c3 + at(1, 1) * c.c1 - at(1, 2) * c.c0) * inv;
  r[3][1] = (at(0, 0) * c.c3 - at(0, 1) * c.c1 + at(0, 2) * c.c0) * inv;
  r[3][2] = (-at(3, 0) * c.s3 + at(3, 1) * c.s1 - at(3, 2) * c.s0) * inv;
  r[3][3] = (at(2, 0) * c.s3 - at(2, 1) * c.s1 + at(2, 2) * c.s0) * inv;
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result.m[column * 4 + row] = static_cast<float>(r[row][column]);
  }
  return result;
}

// Exact test: a matrix multiplied by its inverse may miss it through rounding.
bool Matrix4x4::isIdentity() const { return *this == identity; }

}  // namespace engine
