/*
 * Fixes the numeric conventions of the scalar helpers, mostly at values where a plain
 * implementation would go wrong: exact halves, NaN, numbers too large for int, negative input and
 * zero-length ranges. Three tables of named cases feed parameterized tests for rounding,
 * approximate equality and wrapping. Plain tests then cover angles, clamping, interpolation and
 * damping. SmoothDamp is the one helper here that carries state between calls, through the
 * velocity passed by reference.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace {

using engine::Mathf;

struct RoundCase {
  const char* name;
  float input;
  int expected;
};

class MathfRound : public testing::TestWithParam<RoundCase> {};

TEST_P(MathfRound, HalvesGoToTheEvenNeighbour) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected);
  // For NaN and huge values the expected int is a substitute, not the rounded number, so the float
  // version is compared only where the two can agree.
  if (std::isfinite(c.input) && std::fabs(c.input) < 1e9f) {
    EXPECT_EQ(Mathf::Round(c.input), static_cast<float>(c.expected));
  }
}

// Halves go to the even side, so 2.5 gives 2 but 3.5 gives 4. Values beyond int stop at its
// limits, because converting them directly is undefined in C++, and NaN gives 0.
const RoundCase kRoundCases[] = {
    {"TwoAndAHalfDown", 2.5f, 2},
    {"ThreeAndAHalfUp", 3.5f, 4},
    {"MinusTwoAndAHalf", -2.5f, -2},
    {"MinusThreeAndAHalf", -3.5f, -4},
    {"HalfToZero", 0.5f, 0},
    {"MinusHalfToZero", -0.5f, 0},
    {"OneAndAHalf", 1.5f, 2},
    {"JustBelowHalf", 2.4999f, 2},
    {"JustAboveHalf", 2.5001f, 3},
    {"NegativeNotHalf", -1.7f, -2},
    {"LargeClampsToIntMax", 1e10f, INT_MAX},
    {"LargeNegativeClampsToIntMin", -1e10f, INT_MIN},
    {"NaNGivesZero", std::numeric_limits<float>::quiet_NaN(), 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MathfRound, testing::ValuesIn(kRoundCases),
                         [](const testing::TestParamInfo<RoundCase>& param) { return param.param.name; });

TEST(Mathf, FloorAndCeilGoTheRightWayForNegatives) {
  // A plain cast to int would cut toward zero and give 0 here.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
  EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::infinity()), INT_MAX);
}

struct ApproxCase {
  const char* name;
  float a, b;
  bool expected;
};

class MathfApproximately : public testing::TestWithParam<ApproxCase> {};

TEST_P(MathfApproximately, UsesRelativeToleranceWithATinyFloor) {
  const ApproxCase& c = GetParam();
  EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
  // Swapping the arguments must not change the answer, so the tolerance cannot depend on just one
  // of them.
  EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "must be symmetric";
}

// The allowed gap grows with the values: near one million 0.5 passes and 2 fails, while near 1 a
// gap of 0.00001 is already too much. Against zero there is nothing to scale by, so only the tiny
// floor is left, which lets 1e-44 pass but not 1e-40.
const ApproxCase kApproxCases[] = {
    {"Equal", 1.0f, 1.0f, true},
    {"OneUlpAtOne", 1.0f, 1.0000001f, true},
    {"TenMillionthsApart", 1.0f, 1.00001f, false},
    {"LargeValuesRelative", 1e6f, 1e6f + 0.5f, true},
    {"LargeValuesTooFar", 1e6f, 1e6f + 2.0f, false},
    {"ZeroAndDenormal", 0.0f, 1e-44f, true},
    {"ZeroAndSmallNormal", 0.0f, 1e-40f, false},
    {"ZeroAndTenthOfThousandth", 0.0f, 1e-7f, false},
    {"OppositeSigns", -1.0f, 1.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MathfApproximately, testing::ValuesIn(kApproxCases),
                         [](const testing::TestParamInfo<ApproxCase>& param) { return param.param.name; });

struct WrapCase {
  const char* name;
  float t, length, repeat, pingPong;
};

class MathfWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(MathfWrap, RepeatAndPingPongHandleNegativesAndBadLengths) {
  const WrapCase& c = GetParam();
  EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
  EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
}

// Repeat has period length and PingPong twice that. With length 3, t = -7.5 repeats to -7.5 + 9 =
// 1.5; for PingPong -7.5 + 12 = 4.5 lies on the way back, so 3 - 1.5 = 1.5. At exactly 3, Repeat
// starts again at 0 while PingPong is at its peak. A zero or negative length gives 0 for both.
const WrapCase kWrapCases[] = {
    {"Inside", 1.0f, 3.0f, 1.0f, 1.0f},
    {"NegativeWrapsUp", -1.0f, 3.0f, 2.0f, 1.0f},
    {"NegativeWholeLength", -3.0f, 3.0f, 0.0f, 3.0f},
    {"ExactlyLength", 3.0f, 3.0f, 0.0f, 3.0f},
    {"PastLengthBouncesBack", 4.0f, 3.0f, 1.0f, 2.0f},
    {"SecondLap", 7.0f, 3.0f, 1.0f, 1.0f},
    {"FarNegative", -7.5f, 3.0f, 1.5f, 1.5f},
    {"ZeroLength", 5.0f, 0.0f, 0.0f, 0.0f},
    {"NegativeLength", 5.0f, -2.0f, 0.0f, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, MathfWrap, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& param) { return param.param.name; });

TEST(Mathf, AnglesTakeTheShortWayAcross360) {
  struct Case {
    float a, b, t, lerped, delta;
  };
  // The result runs on from a and is not brought back into 0 to 360: from 350 to 10 the short way
  // is +20, so halfway is 360. The delta column does not depend on t.
  const Case cases[] = {
      {350.0f, 10.0f, 0.5f, 360.0f, 20.0f},  // forward across 360, not wrapped
      {10.0f, 350.0f, 0.5f, 0.0f, -20.0f},   // backward across 0
      {0.0f, 270.0f, 0.5f, -45.0f, -90.0f},  // 270 is closer the other way
      {0.0f, 180.0f, 0.5f, 90.0f, 180.0f},   // exactly opposite: +180
      {0.0f, -180.0f, 0.5f, 90.0f, 180.0f},
      {720.0f, 30.0f, 2.0f, 750.0f, 30.0f},  // t clamped to 1
      {30.0f, 60.0f, -1.0f, 30.0f, 30.0f},   // t clamped to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " t " << c.t);
    EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.lerped, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
  }
  // The gap is 20 degrees. A step of 5 gives 355, while a step of 50 covers the gap and returns
  // the target as given, 10 and not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(Mathf, SignClampAndInterpolationEdges) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  // An empty range would divide by zero, so it yields 0.
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
  // A descending range works too: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // The curve is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625, scaled by 10.
  EXPECT_NEAR(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f, 1e-5f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 4.0f), 4.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 4.0f), 10.0f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  // An empty list gives 0 instead of reading a first element that is not there.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float value = 0.0f, velocity = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    // The returned value and the updated velocity both go into the next call. The loop simulates
    // ten seconds at 60 steps per second, long against the 0.3 second smoothing time, and checks
    // for overshoot at every step.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f) << "frame " << frame;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);

  // The speed limit holds, and a zero time step changes nothing (no division by zero).
  value = 0.0f;
  velocity = 0.0f;
  // A speed limit of 1 over a step of one second allows about one unit of travel, however far away
  // the target is.
  const float limited = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 1.0f, 1.0f);
  EXPECT_LE(limited, 1.0f + 1e-4f);
  float untouchedVelocity = 1.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, untouchedVelocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_EQ(untouchedVelocity, 1.0f);
}

}  // namespace
