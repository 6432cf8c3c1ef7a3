/*
 * Samples and scripts the global random generator to pin down integer and float ranges,
 * unit-circle points, 128-bit keys and seeding. Range and circle tests draw many values and check
 * bounds and coverage, while seed and script tests compare exact results. InitState fixes the
 * drawn sequence and Script queues values that later calls consume first, one after another, so
 * the order of calls inside a test decides what each one returns.
 */
#include "engine/random.h"

#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using engine::Key128;
using engine::Random;

// The generator is global: every test starts from a known seed and an empty script.
class RandomTest : public testing::Test {
 protected:
  void SetUp() override {
    Random::ClearScript();
    Random::InitState(12345);
  }
  // Values a test left in the script would otherwise be handed to whatever draws next in this
  // process.
  void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, IntRangeIsHalfOpenAndReachesEveryValue) {
  struct Case {
    int min, max, lowest, highest;
  };
  // lowest and highest are both inclusive. In {5, 2, 3, 5} the first bound can come up and the
  // second cannot, so the results are 3, 4 and 5.
  const Case cases[] = {
      {0, 3, 0, 2},
      {-2, 2, -2, 1},
      {5, 2, 3, 5},   // reversed bounds: (max, min]
      {7, 7, 7, 7},   // equal bounds give min
      {0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.lowest);
      ASSERT_LE(v, c.highest);
      seen.insert(v);
    }
    // The set is full only if each value in the range turned up: {-2, 2} needs 1 - (-2) + 1 = 4 of
    // them.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
  }
  // The widest bounds do not overflow.
  for (int i = 0; i < 100; ++i) {
    // The distance between these bounds is 2^32 - 1, which a 32-bit int cannot hold.
    EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_GT(Random::Range(INT_MAX, INT_MIN), INT_MIN);
  }
}

TEST_F(RandomTest, FloatRangeIsClosedInEitherOrder) {
  float lowest = 10.0f, highest = -10.0f;
  for (int i = 0; i < 5000; ++i) {
    const float forward = Random::Range(1.0f, 3.0f);
    const float reversed = Random::Range(3.0f, 1.0f);
    ASSERT_TRUE(forward >= 1.0f && forward <= 3.0f) << forward;
    ASSERT_TRUE(reversed >= 1.0f && reversed <= 3.0f) << reversed;
    lowest = std::min({lowest, forward, reversed});
    highest = std::max({highest, forward, reversed});
    const float unit = Random::value();
    ASSERT_TRUE(unit >= 0.0f && unit <= 1.0f) << unit;
  }
  // 10000 draws over a width of 2 put about 50 within 0.01 of each end, so both limits are nearly
  // reached.
  EXPECT_LT(lowest, 1.01f);
  EXPECT_GT(highest, 2.99f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::Range(1.0f, INFINITY), 1.0f);
}

TEST_F(RandomTest, InsideUnitCircleStaysInside) {
  bool sawEachQuadrant[4] = {false, false, false, false};
  for (int i = 0; i < 1000; ++i) {
    const engine::Vector2 p = Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-6f);
    sawEachQuadrant[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)] = true;
  }
  for (bool seen : sawEachQuadrant) EXPECT_TRUE(seen);
}

TEST_F(RandomTest, SameSeedSameSequenceOnEveryPlatform) {
  auto draw = [] {
    std::vector<double> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(Random::Range(0, 1000));
      values.push_back(Random::Range(-1.0f, 1.0f));
      values.push_back(Random::value());
      const Key128 key = Random::NewKey128();
      values.push_back(static_cast<double>(key.high ^ key.low));
    }
    return values;
  };
  Random::InitState(99);
  const std::vector<double> first = draw();
  Random::InitState(99);
  EXPECT_EQ(draw(), first);
  Random::InitState(100);
  EXPECT_NE(draw(), first);
  // The generator is the standard's fully specified mt19937_64, whose output keys use directly.
  Random::InitState(5489);
  std::mt19937_64 reference(5489);
  const Key128 key = Random::NewKey128();
  EXPECT_EQ(key.high, reference());
  EXPECT_EQ(key.low, reference());
}

TEST_F(RandomTest, ScriptedValuesComeFirstWithoutDisturbingTheGenerator) {
  Random::InitState(7);
  const int unscriptedFirst = Random::Range(0, 1000);

  Random::InitState(7);
  Random::Script({3, 0.25, 2.75, 0.6, 0.8, 5});
  EXPECT_EQ(Random::ScriptedCount(), 6);
  EXPECT_EQ(Random::Range(0, 10), 3);
  EXPECT_EQ(Random::value(), 0.25f);
  EXPECT_EQ(Random::Range(1.0f, 5.0f), 2.75f);
  const engine::Vector2 point = Random::insideUnitCircle();  // takes two: x then y
  EXPECT_FLOAT_EQ(point.x, 0.6f);
  EXPECT_FLOAT_EQ(point.y, 0.8f);
  // A key takes one scripted value as its high part and leaves low at 0.
  EXPECT_EQ(Random::NewKey128(), (Key128{5, 0}));
  EXPECT_EQ(Random::ScriptedCount(), 0);
  EXPECT_EQ(Random::Range(0, 1000), unscriptedFirst) << "script values are not drawn from the generator";
}

TEST_F(RandomTest, ScriptedValuesOutsideTheCallAreClampedWithAWarning) {
  engine::LogCapture capture;
  // 7 becomes 4, -3 becomes 0 and 1.5 becomes 1, each with a warning; 4.9 truncates to 4 inside
  // the range and adds none, hence three.
  Random::Script({7, -3, 1.5, 4.9});
  EXPECT_EQ(Random::Range(0, 5), 4) << "half-open: 5 itself is out";
  EXPECT_EQ(Random::Range(0, 5), 0);
  EXPECT_EQ(Random::value(), 1.0f);
  EXPECT_EQ(Random::Range(0, 5), 4) << "truncated toward zero, inside";
  EXPECT_EQ(capture.Count("scripted value"), 3);
  // (3, 4) has length 5, outside the circle, so the point is brought back to length 1 with one
  // warning.
  Random::Script({3, 4});
  const engine::Vector2 scaled = Random::insideUnitCircle();
  EXPECT_NEAR(scaled.magnitude(), 1.0f, 1e-6f);
  EXPECT_EQ(capture.Count("insideUnitCircle"), 1);
}

TEST_F(RandomTest, KeysAreDistinctAndScriptsFixTheirOrder) {
  std::set<Key128> keys;
  for (int i = 0; i < 1000; ++i) keys.insert(Random::NewKey128());
  EXPECT_EQ(keys.size(), 1000u);

  Random::Script({2, 0, 1});
  // The declarators are initialised from left to right, so a gets 2, b gets 0 and c gets 1.
  const Key128 a = Random::NewKey128(), b = Random::NewKey128(), c = Random::NewKey128();
  EXPECT_TRUE(b < c && c < a);
  EXPECT_TRUE((Key128{1, 0}) < (Key128{1, 1}) && (Key128{0, ~0ull}) < (Key128{1, 0})) << "high part first";
}

}  // namespace
