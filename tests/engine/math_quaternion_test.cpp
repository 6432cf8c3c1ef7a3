/*
 * Tests rotations mainly by their effect, because the same rotation can be written as q or -q and
 * as more than one set of Euler angles. SameRotation therefore compares by the angle between two
 * quaternions, and ExpectNear compares rotated vectors. The Euler tests first fix the order of the
 * axes, then read angles back from chosen cases and from a grid. The others cover interpolation,
 * look and from-to rotations and the axis-angle form, including zero vectors and zero quaternions.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Difference of two angles in degrees on the circle, in [0, 180].
float CircularGap(float a, float b) {
  // Angles of 359 and 1 differ by 358, which the second step turns into a gap of 2.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

// A quaternion and its negation have an angle of 0 between them, so this accepts either sign,
// which a comparison by component would not.
bool SameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) { return Quaternion::Angle(a, b) <= degrees; }

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-70, 200, 95}, {90, 10, -40}};
  for (const Vector3& e : angles) {
    SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                                Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed));
  }
  // The everyday readings of the convention.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
  // These fix the direction of turning: a positive pitch tips forward downwards, and a positive
  // roll takes right to up.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

struct EulerCase {
  const char* name;
  Vector3 input;
  Vector3 readBack;
};

class QuaternionEuler : public testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionEuler, ReadsBackInZeroTo360) {
  const EulerCase& c = GetParam();
  const Quaternion q = Quaternion::Euler(c.input);
  const Vector3 e = q.eulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE(axis);
    EXPECT_GE(e[axis], 0.0f);
    EXPECT_LT(e[axis], 360.0f);
    // Compared on the circle, because a tiny rounding error around 0 may read back as just under
    // 360.
    EXPECT_LE(CircularGap(e[axis], c.readBack[axis]), 2e-3f) << "read " << e[axis];
  }
  // The angles may differ from the input, but building a quaternion from them must give the same
  // rotation again.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
}

// Angles come back wrapped, so 400 reads 40, 725 reads 5 and -30 reads 330. Pitch past 90 is
// written another way: 100, 0, 0 is the same rotation as 80, 180, 180. At a pitch of 90 or -90,
// yaw and roll turn about the same line, and these cases expect all of it in yaw with roll 0. As a
// float 359.99999 rounds to 360, so that case must read near 0, never 360 itself.
const EulerCase kEulerCases[] = {
    {"Identity", {0, 0, 0}, {0, 0, 0}},
    {"NegativeZ", {0, 0, -90}, {0, 0, 270}},
    {"NegativeX", {-10, 0, 0}, {350, 0, 0}},
    {"NegativeY", {0, -45, 0}, {0, 315, 0}},
    {"FullTurn", {0, 360, 0}, {0, 0, 0}},
    {"AllThree", {10, 20, 30}, {10, 20, 30}},
    {"BigAngles", {-30, 400, 725}, {330, 40, 5}},
    {"PitchPast90Flips", {100, 0, 0}, {80, 180, 180}},
    {"LookingDown", {90, 30, 0}, {90, 30, 0}},
    {"LookingUp", {-90, 30, 0}, {270, 30, 0}},
    {"AlmostFullTurn", {0, 0, 359.99999f}, {0, 0, 0}},
    {"TwoDimensionalSpin", {0, 0, 180}, {0, 0, 180}},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEuler, testing::ValuesIn(kEulerCases),
                         [](const testing::TestParamInfo<EulerCase>& param) { return param.param.name; });

TEST(Quaternion, EulerRoundTripOverAGridOfAngles) {
  // The pitch step of 22.5 lands exactly on -90 and 90, where Euler angles are ambiguous. The
  // steps of 37 and 41 give yaw and roll mostly uneven values.
  for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
    for (float y = -180.0f; y <= 180.0f; y += 37.0f) {
      for (float z = -180.0f; z <= 180.0f; z += 41.0f) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360)
            << x << ", " << y << ", " << z;
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << x << ", " << y << ", " << z;
      }
    }
  }
}

TEST(Quaternion, EqualityInverseAndAngle) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  EXPECT_TRUE(q == negated) << "q and -q are the same rotation";
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
  // A zero quaternion is no rotation and has no inverse; identity is returned instead of dividing
  // by its zero length.
  EXPECT_TRUE(Quaternion::Inverse(Quaternion{0, 0, 0, 0}) == Quaternion::identity);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
  EXPECT_TRUE(Quaternion(0, 0, 0, 0).normalized() == Quaternion::identity);
  // Without an axis there is nothing to turn about, whatever the angle.
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero) == Quaternion::identity);
  EXPECT_THROW(q[4], std::out_of_range);
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  // Same rotation as b but on the far side of a, with a negative dot product. Without a sign flip,
  // interpolation would take the long way round and miss 45 degrees.
  const Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f / 3.0f), Quaternion::Euler(0, 30, 0)));
  // t is clamped to 1 here, while the unclamped form on the next line carries on to 2 * 90 = 180
  // degrees.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, b, 0.5f), b));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
  // The step of 120 is larger than the 90 degrees left, so the result stops at b and does not pass
  // it.
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120.0f) == b);
}

TEST(Quaternion, LookAndFromToHandleDegenerateDirections) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward, {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::up, {0, 1, 0});
  ExpectNear(Quaternion::LookRotation({0, 0, -5}) * Vector3::forward, {0, 0, -1});
  // The up hint is at a right angle to forward, so the rotated up axis can match it exactly.
  const Quaternion tilted = Quaternion::LookRotation({0, 0, 1}, {1, 1, 0});
  ExpectNear(tilted * Vector3::up, Vector3(1, 1, 0).normalized());
  // A zero direction cannot be normalized, so it gives identity.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
  ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);  // forward along up

  struct Case {
    Vector3 from, to;
  };
  // The second and third pairs point in opposite directions, where the cross product is zero and
  // gives no axis, so one has to be chosen. The lengths differ as well, since only the directions
  // should count.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {-3, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
                        {{0, 0, 2}, {0, 0, 2}}, {{1, 2, 3}, {-3, 1, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    // Checks for unit length, because a result that is not normalized would also scale the vectors
    // it rotates.
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    ExpectNear(q * c.from.normalized(), c.to.normalized());
  }
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up) == Quaternion::identity);
}

TEST(Quaternion, AngleAxisRoundTrip) {
  float degrees = 0.0f;
  Vector3 axis;
  // The axis is given with length 2 and comes back with length 1, while the angle stays at 70.
  Quaternion::AngleAxis(70.0f, {0, 0, 2}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 70.0f, 1e-3f);
  ExpectNear(axis, {0, 0, 1});
  // Identity has no axis of its own, so a fixed one, right, is returned with the zero angle and
  // callers still get a usable unit vector.
  Quaternion::identity.ToAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  ExpectNear(axis, Vector3::right);
}

}  // namespace
