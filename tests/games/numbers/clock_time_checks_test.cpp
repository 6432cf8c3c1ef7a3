// The clock scene's two time checks side by side: the same cases where they agree, and the three places where
// they differ (whole against decimal parts, the text without a colon, the tolerance's type).
#include "games/numbers/clock/clock_time_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using clocks::CheckTimeTextExact;
using clocks::CheckTimeWithDisplay;

struct CheckCase {
  std::string text;
  float minuteAngle;
  float hourAngle;
  float tolerance;
  bool expected;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" minute " << c.minuteAngle << " hour " << c.hourAngle << " tolerance " << c.tolerance;
}

class ExactCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ExactCheck, AnswersAsTheFaceReads) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(CheckTimeTextExact(c.text, c.minuteAngle, c.hourAngle, c.tolerance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactCheck,
    testing::Values(CheckCase{"3:15", 90, 95, 3, true}, CheckCase{"3:15", 108, 95, 3, true},
                    CheckCase{"3:15", 114, 95, 3, false}, CheckCase{" 3 : 15 ", 90, 95, 3, true},
                    CheckCase{"3:15", 90, 125, 3, false},
                    // 12 and 0 on the first sector, with the tolerance not wrapping at the hour.
                    CheckCase{"12:00", 18, 15, 3, true}, CheckCase{"12:00", 19, 15, 3, false},
                    CheckCase{"12:00", 0, 350, 3, false}, CheckCase{"0:00", 12, 0, 3, true},
                    CheckCase{"0:58", 1, 15, 3, false},
                    // A hand exactly on a mark counts for both hours; 11 takes the last sector.
                    CheckCase{"1:00", 0, 60, 3, true}, CheckCase{"2:00", 0, 60, 3, true},
                    CheckCase{"11:30", 180, 345, 3, true}, CheckCase{"11:30", 180, 359.5f, 3, false},
                    // Hours off the face and texts that do not parse.
                    CheckCase{"13:00", 0, 15, 3, false}, CheckCase{"-1:00", 0, 15, 3, false},
                    CheckCase{"315", 90, 95, 3, false}, CheckCase{"a:b", 90, 95, 3, false},
                    CheckCase{"", 0, 0, 3, false}, CheckCase{"3:", 0, 95, 3, false},
                    CheckCase{"3.5:15", 90, 95, 3, false}));

class DisplayCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(DisplayCheck, AnswersAsTheFaceReads) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(CheckTimeWithDisplay(c.text, std::nullopt, c.minuteAngle, c.hourAngle, static_cast<int>(c.tolerance)),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheck,
    testing::Values(CheckCase{"3:15", 90, 97.5f, 2, true}, CheckCase{"3:15", 80, 97.5f, 2, true},
                    CheckCase{"3:15", 75, 97.5f, 2, false},
                    // The minute hand on 12 reads 60 minutes; one degree past it reads 0.17.
                    CheckCase{"12:00", 360, 10, 2, false}, CheckCase{"12:00", 1, 10, 1, true},
                    CheckCase{"12:00", 1, 10, 0, false}, CheckCase{"12:00", 1, 40, 1, false},
                    CheckCase{"11:30", 180, 345, 0, true}, CheckCase{"11:30", 180, 359.5f, 5, false},
                    CheckCase{"3:00", 0, 359.5f, 5, false},
                    // Decimal parts: the hour is truncated to its sector; 12.5 has no sector.
                    CheckCase{"3.5:15", 90, 95, 0, true}, CheckCase{"12.5:00", 0, 15, 0, false},
                    CheckCase{"13:00", 0, 15, 0, false}, CheckCase{"x:15", 90, 95, 5, false},
                    CheckCase{":", 0, 0, 5, false}));

TEST(DisplayCheckFallback, TextWithoutColonJudgesTheDisplayedTime) {
  const clocks::ClockTime shown{3.0f, 30.0f};
  EXPECT_TRUE(CheckTimeWithDisplay("", shown, 180, 105, 0));
  EXPECT_TRUE(CheckTimeWithDisplay("0315", shown, 180, 105, 0));
  EXPECT_FALSE(CheckTimeWithDisplay("0315", shown, 90, 97.5f, 0));
  EXPECT_FALSE(CheckTimeWithDisplay("", std::nullopt, 180, 105, 0));
  // The same text in the other check answers false, whatever the hands show.
  EXPECT_FALSE(CheckTimeTextExact("0315", 180, 105, 0));
}

TEST(ClosestInList, TieGoesToTheLaterEntry) {
  const float list[] = {0, 10, 20};
  EXPECT_EQ(clocks::ClosestInList(list, 5), 10);
  EXPECT_EQ(clocks::ClosestInList(list, 4), 0);
  EXPECT_EQ(clocks::ClosestInList(list, 99), 20);
  EXPECT_TRUE(clocks::IsBetween(5, 10, 0));
  EXPECT_TRUE(clocks::IsBetween(10, 10, 0));
  EXPECT_FALSE(clocks::IsBetween(10.01f, 0, 10));
}

}  // namespace
