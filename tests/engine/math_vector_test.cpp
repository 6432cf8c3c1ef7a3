/*
 * Checks the vector types against values worked out by hand, mainly where a plain formula would
 * divide by zero, feed acos a value outside its range or lose a direction. Tables of cases cover
 * normalizing and Slerp, and single expectations cover the rest. Three-axis results mostly go
 * through ExpectNear, while exact comparison is kept for stored components and defined zeros. The
 * tests share no state, so their order does not matter.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Compares axis by axis with an absolute tolerance instead of using operator==, whose tighter 1e-5
// would reject ordinary rounding. A NaN on an axis fails too, since it is not within any distance
// of a number.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(Vector, NormalizingANearZeroVectorGivesZero) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  // The cut-off is on the length, not on the components: 6e-6 on three axes has length 1.04e-5 and
  // is normalized, although a single axis of that size would be under 1e-5.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1e-6f, 0, 0}, {0, 0, 0}},
      {{6e-6f, 6e-6f, 6e-6f}, {1.0f / std::sqrt(3.0f), 1.0f / std::sqrt(3.0f), 1.0f / std::sqrt(3.0f)}},
      {{2e-5f, 0, 0}, {1, 0, 0}},
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
    ExpectNear(c.input.normalized(), c.expected);
    Vector3 inPlace = c.input;
    inPlace.Normalize();
    ExpectNear(inPlace, c.expected);
    // Checked for being finite and no more, because dropping z changes the length: the third case
    // shrinks from 1.04e-5 to 8.5e-6, so the three-axis expectation does not carry over.
    const Vector2 flat = Vector2(c.input).normalized();
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
    EXPECT_TRUE(std::isfinite(Vector4(c.input).normalized().x));
  }
}

TEST(Vector, EqualityToleratesOneHundredThousandth) {
  const Vector3 base{1, 2, 3};
  EXPECT_TRUE(base == base + Vector3(9e-6f, 0, 0));
  EXPECT_FALSE(base == base + Vector3(1.1e-5f, 0, 0));
  EXPECT_TRUE(base != base + Vector3(0, 0, 1.1e-5f));
  // The tolerance is on the distance, not per axis: three near misses add up.
  EXPECT_FALSE(base == base + Vector3(7e-6f, 7e-6f, 7e-6f));
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1 + 9e-6f, 1));
  // The vectors differ in w alone, so this fails if w is left out of the distance.
  EXPECT_FALSE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 2e-5f));
}

TEST(Vector, ConversionsDropOrZeroTheMissingParts) {
  // Copy-initialization compiles only while the conversions are implicit, so making a constructor
  // explicit breaks this test at build time.
  const Vector3 fromFlat = Vector2(1, 2);
  EXPECT_EQ(fromFlat.z, 0.0f);
  const Vector2 flat = Vector3(1, 2, 3);
  EXPECT_EQ(flat.x, 1.0f);
  EXPECT_EQ(flat.y, 2.0f);
  const Vector4 wide = Vector3(1, 2, 3);
  EXPECT_EQ(wide.z, 3.0f);
  EXPECT_EQ(wide.w, 0.0f);
  const Vector3 narrowed = Vector4(1, 2, 3, 4);
  EXPECT_EQ(narrowed.z, 3.0f);
}

TEST(Vector, IndexingIsChecked) {
  Vector3 v{1, 2, 3};
  EXPECT_EQ(v[2], 3.0f);
  v[1] = 5.0f;
  EXPECT_EQ(v.y, 5.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(v[-1], std::out_of_range);
  // Being const, w goes through the read-only operator[], which needs the same check as the
  // writable one.
  const Vector2 w{1, 2};
  EXPECT_THROW(w[2], std::out_of_range);
  Vector4 q;
  EXPECT_THROW(q[4] = 1.0f, std::out_of_range);
}

TEST(Vector, SlerpIsDefinedForZeroAndOppositeVectors) {
  struct Case {
    const char* name;
    Vector3 a, b;
    float t;
    // Length is interpolated linearly, apart from the direction: ToZero goes from 4 to 0, and a
    // quarter of the way is 3.
    float expectedMagnitude;
  };
  const Case cases[] = {
      {"FromZero", {0, 0, 0}, {2, 0, 0}, 0.5f, 1.0f},
      {"ToZero", {0, 4, 0}, {0, 0, 0}, 0.25f, 3.0f},
      {"BothZero", {0, 0, 0}, {0, 0, 0}, 0.5f, 0.0f},
      {"OppositeSideways", {1, 0, 0}, {-1, 0, 0}, 0.5f, 1.0f},
      {"OppositeAlongUp", {0, 1, 0}, {0, -1, 0}, 0.5f, 1.0f},
      {"OppositeDifferentLengths", {0, 0, 2}, {0, 0, -4}, 0.5f, 3.0f},
      {"Parallel", {1, 0, 0}, {3, 0, 0}, 0.5f, 2.0f},
      {"QuarterTurnLengthLerped", {2, 0, 0}, {0, 0, 4}, 0.5f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 r = Vector3::Slerp(c.a, c.b, c.t);
    // Stops the whole test at the first NaN or infinity, since the comparisons below would then
    // say little.
    ASSERT_TRUE(IsFinite(r));
    EXPECT_NEAR(r.magnitude(), c.expectedMagnitude, 1e-4f);
    ExpectNear(Vector3::Slerp(c.a, c.b, 0.0f), c.a);
    ExpectNear(Vector3::Slerp(c.a, c.b, 1.0f), c.b);
  }
  // Half way between opposite vectors is a quarter turn from both.
  const Vector3 mid = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
  EXPECT_NEAR(Vector3::Angle(mid, {1, 0, 0}), 90.0f, 1e-3f);
  // Constant rate: a third of a quarter turn is 30 degrees.
  EXPECT_NEAR(Vector3::Angle(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 1.0f / 3.0f), {1, 0, 0}), 30.0f, 1e-3f);
  // t is clamped for Slerp and not for SlerpUnclamped.
  ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 2.0f), {0, 1, 0});
  // Twice the quarter turn is 180 degrees, which lands on the negative x axis.
  ExpectNear(Vector3::SlerpUnclamped({1, 0, 0}, {0, 1, 0}, 2.0f), {-1, 0, 0});
}

TEST(Vector, AnglesAndSigns) {
  EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
  // The cross product is 0 for opposite vectors and gives no sign, so the result is pinned to plus
  // 180.
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 0, 0}), 0.0f, 1e-3f);  // no NaN from acos(1 + rounding)
  // Left-handed: turning forward to right about up is positive.
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
}

TEST(Vector, StepsClampsAndProjections) {
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0});
  ExpectNear(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3.0f), {10, 0, 0});
  // Start and target coincide, so dividing by the distance would give NaN.
  const Vector2 arrived = Vector2::MoveTowards({1, 1}, {1, 1}, 0.5f);
  EXPECT_TRUE(std::isfinite(arrived.x));
  ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2.0f, 0});
  ExpectNear(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 2.5f), {0.3f, 0.4f, 0});
  ExpectNear(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
  // The axis need not have unit length: the dot product 8 over the squared length 4 gives 2, and 2
  // times the axis is 4.
  ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
  ExpectNear(Vector3::Project({3, 4, 5}, {0, 0, 0}), {0, 0, 0});
  ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 1, 0}), {3, 0, 5});
  ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
  ExpectNear(Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3});
  ExpectNear(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12});
  // Both limits bite: 45 of the 90 degrees are turned, and the length grows by 0.5, from 1 to 1.5.
  ExpectNear(Vector3::RotateTowards({1, 0, 0}, {0, 0, 2}, std::acos(-1.0f) / 4.0f, 0.5f),
             Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
}

TEST(Vector, SmoothDampReachesTheTargetWithoutOvershootOrNaN) {
  Vector3 position{0, 0, 0}, velocity{0, 0, 0};
  const Vector3 target{3, -4, 0};
  for (int frame = 0; frame < 600; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1e9f, 1.0f / 60.0f);
    // The dot product is negative while the position is short of the target, -25 at the start, and
    // turns positive once it has passed.
    ASSERT_LE(Vector3::Dot(position - target, Vector3(3, -4, 0)), 1e-4f) << "overshot at frame " << frame;
  }
  ExpectNear(position, target, 1e-3f);
  // With a time step of 0 the position must stay put, where a velocity taken as distance over time
  // would be NaN.
  const Vector3 still = Vector3::SmoothDamp({1, 1, 1}, target, velocity, 0.25f, 10.0f, 0.0f);
  ExpectNear(still, {1, 1, 1});
  Vector2 flatVelocity;
  const Vector2 limited = Vector2::SmoothDamp({0, 0}, {100, 0}, flatVelocity, 0.1f, 1.0f, 1.0f);
  EXPECT_LE(limited.magnitude(), 1.0f + 1e-4f);
}

}  // namespace
