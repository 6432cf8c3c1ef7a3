/*
 * Pins down the edge rules of rectangles, boxes and 4x4 matrices, where the types deliberately
 * differ. A rectangle leaves out its right and top edges and needs shared area to overlap, whereas
 * a box counts its faces as inside and touching as intersecting. The matrix tests compare TRS with
 * the same steps done by quaternion and vector, then undo them with the inverse. Out-of-range
 * access and matrices without an inverse have fixed results as well.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"

namespace {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rect, ContainsIsHalfOpen) {
  const Rect r{1, 2, 4, 3};  // x in [1, 5), y in [2, 5)
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {{{1, 2}, true},   {{3, 3}, true},     {{5, 3}, false},   {{3, 5}, false},
                        {{4.999f, 4.999f}, true}, {{0.999f, 3}, false}, {{5, 5}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(r.Contains(c.point), c.inside);
  }
  // Negative sizes span x from 1 to 5 and y from 2 to 5. The point lies in that area but counts
  // only when the second argument allows inverted rectangles.
  const Rect inverted{5, 5, -4, -3};
  EXPECT_FALSE(inverted.Contains(Vector2(3, 3)));
  EXPECT_TRUE(inverted.Contains(Vector2(3, 3), true));
  // The z of a Vector3 is ignored.
  EXPECT_TRUE(r.Contains(Vector3(3, 3, 100)));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  const Rect r{0, 0, 2, 2};
  EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
  EXPECT_FALSE(r.Overlaps({2, 0, 2, 2})) << "touching edges";
  EXPECT_FALSE(r.Overlaps({3, 3, 1, 1}));
  EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f})) << "inside";
  // This rectangle covers 1 to 3 on both axes and shares the square from 1 to 2 with r, yet the
  // overlap is reported only with the inverse flag.
  EXPECT_FALSE(r.Overlaps({3, 3, -2, -2}));
  EXPECT_TRUE(r.Overlaps({3, 3, -2, -2}, true));
}

TEST(Rect, EdgesAndMinMax) {
  Rect r = Rect::MinMaxRect(1, 2, 4, 6);
  EXPECT_EQ(r, Rect(1, 2, 3, 4));
  EXPECT_TRUE(r.center() == Vector2(2.5f, 4));
  r.SetXMin(0);
  EXPECT_EQ(r.xMax(), 4.0f) << "moving the left edge keeps the right edge";
  EXPECT_EQ(r.width, 4.0f);
  // Moving the centre keeps the size: a 4 by 4 rectangle around the origin starts at -2, -2.
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-2, -2, 4, 4));
  // x = 0 is halfway between -2 and 2, giving 0.5; y = 10 lies past the top edge at 2 and is
  // clamped to 1.
  EXPECT_TRUE(Rect::PointToNormalized(r, {0, 10}) == Vector2(0.5f, 1.0f));
}

TEST(Bounds, InclusiveTestsAndGrowth) {
  Bounds b{{0, 0, 0}, {2, 4, 6}};  // size, not extents
  ExpectNear(b.extents, {1, 2, 3});
  ExpectNear(b.min(), {-1, -2, -3});
  EXPECT_TRUE(b.Contains({1, 2, 3})) << "faces count";
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // This box spans x from 1 to 3 and meets b only in the plane x = 1. The next one starts at 2.25
  // and leaves a gap.
  EXPECT_TRUE(b.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}})) << "touching faces count";
  EXPECT_FALSE(b.Intersects(Bounds{{2.5f, 0, 0}, {0.5f, 2, 2}}));
  ExpectNear(b.ClosestPoint({5, 0, -10}), {1, 0, -3});
  ExpectNear(b.ClosestPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f});
  // The nearest point is on the face x = 1, so the distance is 3 and its square 9.
  EXPECT_NEAR(b.SqrDistance({4, 0, 0}), 9.0f, 1e-5f);
  // Growing to x = 5 leaves the opposite face at -1, so the centre moves as well as the extents.
  b.Encapsulate(Vector3(5, 0, 0));
  ExpectNear(b.min(), {-1, -2, -3});
  ExpectNear(b.max(), {5, 2, 3});
  b.Encapsulate(Bounds{{0, 10, 0}, {2, 2, 2}});
  ExpectNear(b.max(), {5, 11, 3});
  b.SetMinMax({0, 0, 0}, {2, 2, 2});
  ExpectNear(b.center, {1, 1, 1});
  // The amount is added to the whole size, not to each side: 2 + 2 = 4.
  b.Expand(2.0f);
  ExpectNear(b.size(), {4, 4, 4});
}

TEST(Matrix4x4, TrsMapsPointsLikeScaleRotateMove) {
  // Uneven scale with a mirrored y axis makes a wrong order of scale and rotation show up in the
  // results.
  const Vector3 position{1, 2, 3}, scale{2, -1, 0.5f};
  const Quaternion rotation = Quaternion::Euler(10, 70, -30);
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 7}};
  for (const Vector3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.z);
    const Vector3 expected = rotation * Vector3::Scale(p, scale) + position;
    ExpectNear(m.MultiplyPoint3x4(p), expected);
    ExpectNear(m.MultiplyPoint(p), expected);
    // A vector is a direction, so the translation is left out.
    ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale));
    ExpectNear(m.inverse().MultiplyPoint3x4(expected), p);
  }
  ExpectNear(m.GetPosition(), position);
  const Matrix4x4 product = m * m.inverse();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
    }
  }
  // Composition applies the right-hand matrix first.
  const Matrix4x4 moveThenScale = Matrix4x4::Scale({2, 2, 2}) * Matrix4x4::Translate({1, 0, 0});
  // The origin moves to 1 and is then doubled to 2; the other order would leave it at 1.
  ExpectNear(moveThenScale.MultiplyPoint({0, 0, 0}), {2, 0, 0});
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4, SingularInverseIsZeroAndAccessIsChecked) {
  // A y scale of 0 flattens space, so the determinant is 0 and no inverse exists. The result is
  // the zero matrix rather than infinities or NaN.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {1, 0, 1});
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
  EXPECT_TRUE(Matrix4x4::identity.inverse().isIdentity());
  // Projective point: w divides.
  Matrix4x4 projective = Matrix4x4::identity;
  // With w = 2, MultiplyPoint divides (2, 4, 6) down to (1, 2, 3). MultiplyPoint3x4 skips the
  // bottom row and the divide, so it suits only matrices without projection.
  projective(3, 3) = 2.0f;
  ExpectNear(projective.MultiplyPoint({2, 4, 6}), {1, 2, 3});
  ExpectNear(projective.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6});
  const Vector4 column = Matrix4x4::Translate({7, 8, 9}).GetColumn(3);
  EXPECT_TRUE(column == Vector4(7, 8, 9, 1));
  EXPECT_THROW(Matrix4x4::identity(4, 0), std::out_of_range);
  EXPECT_THROW(Matrix4x4::identity.GetRow(-1), std::out_of_range);
}

}  // namespace
