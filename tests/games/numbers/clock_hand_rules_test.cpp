// The hands' rules: the hour-mark table for every whole clock angle, the hour rule across 12 both ways and at
// the quarter lines, the display's wraps and digit animations, and the sweep's stop test.
#include "games/numbers/clock/clock_hand_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace clocks;

int HourOf(float clockAngle) { return HourMarkIndex(kHoursEuler, (360.0f - clockAngle) - 360.0f); }

TEST(HourMark, EveryWholeClockAngleGivesTheHourItHasPassed) {
  for (int c = 1; c <= 360; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(HourOf(static_cast<float>(c)), static_cast<int>(std::ceil(c / 30.0)) - 1);
  }
  EXPECT_EQ(HourOf(30), 0);
  EXPECT_EQ(HourOf(45), 1);
  EXPECT_EQ(HourOf(60), 1);
  EXPECT_EQ(HourOf(61), 2);
  EXPECT_EQ(HourOf(90), 2);  // a hand on 3 o'clock has the 2 o'clock base, -60
  EXPECT_EQ(kHoursEuler[HourOf(90)], -60);
  EXPECT_EQ(HourOf(360), 11);
}

// Runs the hour rule for the minute hand at clock angle `minuteClock`.
std::optional<float> HourAt(float minuteClock, HourBase& base) {
  return HourHandZ(MinuteHandTrig(std::fmod(360.0f - minuteClock, 360.0f)), base);
}

TEST(HourRule, CrossingTwelveMovesTheBaseOneHourEachWay) {
  HourBase base{-330.0f, 0};  // 11 o'clock has passed
  ASSERT_TRUE(HourAt(300, base).has_value());  // 11:50
  EXPECT_EQ(base.placeBig, 4);
  const auto before = HourAt(354, base);
  ASSERT_TRUE(before.has_value());
  EXPECT_NEAR(std::fmod(720.0f - *before, 360.0f), 330.0f + 59.0f / 2.0f, 0.01f);
  const auto after = HourAt(6, base);  // 12:01
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(base.litFirstRotate, -360.0f);
  EXPECT_EQ(base.placeBig, 1);
  EXPECT_NEAR(std::fmod(720.0f - *after, 360.0f), 0.5f, 0.01f);
  ASSERT_TRUE(HourAt(354, base).has_value());  // back across 12
  EXPECT_EQ(base.litFirstRotate, -330.0f);
  EXPECT_EQ(base.placeBig, 4);
}

TEST(HourRule, EveryQuarterPutsTheHourHandAtThirtyHoursPlusHalfTheMinutes) {
  for (float minutes : {5.0f, 20.0f, 40.0f, 55.0f}) {
    SCOPED_TRACE(minutes);
    HourBase base{-90.0f, 0};  // 3 o'clock has passed
    const auto z = HourAt(minutes * 6.0f, base);
    ASSERT_TRUE(z.has_value());
    EXPECT_NEAR(-*z, 90.0f + minutes / 2.0f, 0.01f);
    EXPECT_EQ(base.placeBig, 1 + static_cast<int>(minutes / 15.0f));
  }
}

TEST(HourRule, OnAQuarterLineTheHourHandStays) {
  for (float clock : {360.0f, 90.0f, 180.0f, 270.0f}) {
    HourBase base{-60.0f, 4};
    EXPECT_FALSE(HourAt(clock, base).has_value()) << clock;
    EXPECT_EQ(base.litFirstRotate, -60.0f);
    EXPECT_EQ(base.placeBig, 4);
  }
}

TEST(HourRule, JumpOverTwoQuartersChangesNoHour) {
  HourBase base{-60.0f, 2};
  ASSERT_TRUE(HourAt(300, base).has_value());  // quarter 2 straight to quarter 4
  EXPECT_EQ(base.litFirstRotate, -60.0f);
}

struct StepCase {
  int value;
  int last;
  int next;
  int tens;
  int units;
  bool tensAnimates;
};

class DisplayButton : public testing::TestWithParam<StepCase> {};

TEST_P(DisplayButton, StepsAndWraps) {
  const StepCase& c = GetParam();
  const DisplayStep step = NextDisplayValue(c.value, c.last);
  EXPECT_EQ(step.value, c.next);
  EXPECT_EQ(step.tens, c.tens);
  EXPECT_EQ(step.units, c.units);
  EXPECT_EQ(step.tensAnimates, c.tensAnimates);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayButton,
                         testing::Values(StepCase{11, 11, 0, 0, 0, false}, StepCase{59, 59, 0, 0, 0, false},
                                         StepCase{9, 11, 10, 1, 0, true}, StepCase{10, 11, 11, 1, 1, false},
                                         StepCase{0, 11, 1, 0, 1, false}, StepCase{19, 59, 20, 2, 0, true},
                                         StepCase{20, 59, 21, 2, 1, false}));

TEST(SweepStop, HoldsOnlyWhereBothHandsReadTheDisplayedTime) {
  EXPECT_TRUE(SweepReached(180.0f, 360.0f - 105.0f, 3, 30));  // 3:30
  EXPECT_FALSE(SweepReached(181.0f, 360.0f - 105.0f, 3, 30));
  EXPECT_FALSE(SweepReached(180.0f, 360.0f - 75.0f, 3, 30));  // half an hour early
  EXPECT_TRUE(SweepReached(0.0f, 0.0f, 0, 0));                 // 00:00, both on 12
  EXPECT_FALSE(SweepReached(6.0f, 0.0f, 0, 0));
  EXPECT_TRUE(SweepReached(0.2f, 359.6f, 0, 0));  // each taken to a whole degree
}

}  // namespace
