// The picker's date arithmetic through the platform calendar: month lengths in leap and common years (the last
// month above all), month names both ways, the day fitting after a step, solar dates as seconds, the age bounds
// and the one-step changes that must stay inside them.
#include "account/birthday/calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

// One solar calendar serves the tests that only convert or look up. It is const and never given
// ages or a server time, so tests that need bounds build their own.
const Calendar& Solar() {
  static const Calendar calendar(0, 0, true);
  return calendar;
}

// Months count from 1 and the table from 0, so month must be 1 to 12; Month(1) reads entry 0.
std::string Month(int month) { return Solar().solarMonth[static_cast<std::size_t>(month - 1)]; }

// 2024-06-15 00:00 UTC, a server time.
constexpr std::int64_t kJune2024 = 1718409600;

// The name becomes the test's suffix through the lambda at the end of the list, so GoogleTest
// needs it unique there and made of letters, digits or underscores.
struct MonthLength {
  const char* name;
  int year, month, days;
};

class MonthLengthTest : public ::testing::TestWithParam<MonthLength> {};

// The same length must come out of three routes: the month's text from solarMonth, its text from
// solarMonthRevers, and its number. A change to one name table or to the number rule alone shows
// up here.
TEST_P(MonthLengthTest, ByNameAndByNumber) {
  const MonthLength& c = GetParam();
  EXPECT_EQ(Solar().GetdayOfMonth(Month(c.month), c.year), c.days);
  EXPECT_EQ(Solar().GetdayOfMonth(Solar().solarMonthRevers[static_cast<std::size_t>(c.month - 1)], c.year), c.days);
  EXPECT_EQ(Calendar::DaysOfMonth(c.month, c.year), c.days);
}

// Months 1 to 6 have 31 days, 7 to 11 have 30, and month 12 has 29 or, in a leap year, 30. The
// last month is listed for five years because only its length depends on the year.
INSTANTIATE_TEST_SUITE_P(Calendar, MonthLengthTest,
                         ::testing::Values(MonthLength{"Farvardin", 1402, 1, 31}, MonthLength{"Shahrivar", 1402, 6, 31},
                                           MonthLength{"Mehr", 1402, 7, 30}, MonthLength{"Bahman", 1403, 11, 30},
                                           MonthLength{"EsfandLeap1399", 1399, 12, 30},
                                           MonthLength{"EsfandLeap1403", 1403, 12, 30},
                                           MonthLength{"EsfandCommon1400", 1400, 12, 29},
                                           MonthLength{"EsfandCommon1402", 1402, 12, 29},
                                           MonthLength{"EsfandCommon1404", 1404, 12, 29}),
                         [](const auto& test) { return std::string(test.param.name); });

// Each call has one bad argument beside a good one, so the 0 can be traced to it. The numbers sit
// just outside months 1 to 12 and years 1 to 9999.
TEST(CalendarTest, AMonthThatIsNoneOrAYearOutOfRangeHasNoDays) {
  EXPECT_EQ(Solar().GetdayOfMonth("Farvardin", 1402), 0);  // a Latin spelling is not a solar name
  EXPECT_EQ(Solar().GetdayOfMonth("", 1402), 0);
  EXPECT_EQ(Calendar::DaysOfMonth(0, 1402), 0);
  EXPECT_EQ(Calendar::DaysOfMonth(13, 1402), 0);
  EXPECT_EQ(Calendar::DaysOfMonth(1, 0), 0);
  EXPECT_EQ(Calendar::DaysOfMonth(1, 10000), 0);
}

TEST(CalendarTest, MonthIndexesFollowTheMode) {
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(Solar().GetIndex(Month(m)), m);
    EXPECT_EQ(Solar().GetIndex(Solar().solarMonthRevers[static_cast<std::size_t>(m - 1)]), m);
    // Keeps the check above meaningful: were both tables to hold the same text, the second lookup
    // would prove nothing new.
    EXPECT_NE(Solar().solarMonthRevers[static_cast<std::size_t>(m - 1)], Month(m));
  }
  const Calendar gregorian(0, 0, false);
  EXPECT_EQ(gregorian.GetIndex("March"), 3);
  // A name is known only in its own mode, and an unknown one gives -1 here, unlike the 0 days
  // GetdayOfMonth answers. Digits are not a name either, so "12" fails as well.
  EXPECT_EQ(gregorian.GetIndex(Month(3)), -1);
  EXPECT_EQ(Solar().GetIndex("March"), -1);
  EXPECT_EQ(Solar().GetIndex("12"), -1);
}

struct Fit {
  const char* name;
  int days, month, year;
  bool isUp;
  int expected;
};

class DayFitTest : public ::testing::TestWithParam<Fit> {};

TEST_P(DayFitTest, FitsTheMonth) {
  const Fit& c = GetParam();
  EXPECT_EQ(Calendar::SetDay(c.days, c.month, c.year, c.isUp), c.expected);
}

// The direction matters: 31 in month 7 is cut to 30 going up but left at 31 going down. Month 12
// is fitted both ways, to 29 in 1402 and to 30 in the leap years 1399 and 1403.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DayFitTest,
    ::testing::Values(Fit{"UpFirstHalfKeeps31", 31, 6, 1402, true, 31}, Fit{"UpMehrCuts31", 31, 7, 1402, true, 30},
                      Fit{"UpBahmanKeeps30", 30, 11, 1402, true, 30},
                      Fit{"UpEsfandLeapKeeps30", 31, 12, 1403, true, 30},
                      Fit{"UpEsfandCommonCutsTo29", 30, 12, 1402, true, 29},
                      Fit{"UpEsfandKeeps29", 29, 12, 1402, true, 29},
                      Fit{"DownMehrKeeps31", 31, 7, 1402, false, 31},
                      Fit{"DownEsfandCommonCutsTo29", 31, 12, 1402, false, 29},
                      Fit{"DownEsfandLeapGives30", 30, 12, 1399, false, 30}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CalendarTest, SolarDatesAsSecondsAndBack) {
  // 1 Farvardin 1403 = 2024-03-20; Unix day 0 = 11 Dey 1348.
  EXPECT_EQ(Solar().GetBirthDayTime(1, 1, 1403), std::optional<std::int64_t>(1710892800));
  EXPECT_EQ(Solar().GetBirthDayTime(11, 10, 1348), std::optional<std::int64_t>(0));
  // 1402 is a common year and month 7 has 30 days, so both dates are refused with an empty
  // optional instead of rolling over into the next month.
  EXPECT_FALSE(Solar().GetBirthDayTime(30, 12, 1402));  // no such day
  EXPECT_FALSE(Solar().GetBirthDayTime(31, 7, 1402));

  // These texts come as day, month, year, while the Onclick steps take and return month, day,
  // year. Mixing the two orders still compiles, since all three are text.
  EXPECT_EQ(Solar().SetCalenderFromeTimeSpan(1710892800), (Calendar::DateTexts{"1", Month(1), "1403"}));
  // 86399 is the last second of Unix day 0, so the date must still be that day: the time of day is
  // dropped, not rounded up.
  EXPECT_EQ(Solar().SetCalenderFromeTimeSpan(86399), (Calendar::DateTexts{"11", Month(10), "1348"}));
  EXPECT_EQ(Calendar(0, 0, false).SetCalenderFromeTimeSpan(0), (Calendar::DateTexts{"1", "January", "1970"}));
  // 20 March 2025 is the extra day that ends the leap year 1403; a conversion that missed the leap
  // day would already give 1 Farvardin 1404.
  EXPECT_EQ(Solar().ConvertGregoriantoSolar(20, 3, 2025), (Calendar::DateTexts{"30", Month(12), "1403"}));
  EXPECT_FALSE(Solar().ConvertGregoriantoSolar(29, 2, 2023));
}

TEST(CalendarTest, BoundsComeFromTheServerTime) {
  Calendar calendar(0, 0, true);
  // The arguments are the oldest age, the youngest age and the server time. Ten years back gives
  // maxAge, the smaller timestamp, and three years back gives minAge, the larger, so allowed dates
  // run from maxAge to minAge.
  calendar.SetValue(10, 3, kJune2024);
  ASSERT_TRUE(calendar.HasBounds());
  // 2014-06-15 and 2021-06-15 at UTC midnight.
  EXPECT_EQ(calendar.maxAge, 1402790400);
  EXPECT_EQ(calendar.minAge, 1623715200);

  // On 29 February the same day of a common year is 28 February.
  calendar.SetValue(10, 3, 1709164800);  // 2024-02-29
  ASSERT_TRUE(calendar.HasBounds());
  EXPECT_EQ(calendar.minAge, 1614470400);  // 2021-02-28

  engine::LogCapture log;
  // The same calendar had bounds a moment ago, so this also shows that a failed SetValue drops the
  // old ones. With none left, the step below returns its input even though 6 Farvardin 1400 was
  // allowed before.
  calendar.SetValue(5000, 3, kJune2024);  // before year 1
  EXPECT_FALSE(calendar.HasBounds());
  EXPECT_EQ(calendar.OnclickDay(Month(1), "5", "1400", true), (Calendar::DateTexts{Month(1), "5", "1400"}));
}

// Steps inside the bounds of 3 to 10 years on 2024-06-15 (25 Khordad 1393 to 25 Khordad 1400).
struct Step {
  const char* name;
  char kind;  // 'd' day, 'm' month, 'y' year
  int month;
  const char* day;
  const char* year;
  bool isUp;
  Calendar::DateTexts expected;  // [month number as text, day, year]; the month is turned into its name
};

class StepTest : public ::testing::TestWithParam<Step> {};

TEST_P(StepTest, StaysInsideTheBounds) {
  const Step& c = GetParam();
  Calendar calendar(0, 0, true);
  calendar.SetValue(10, 3, kJune2024);
  const std::string month = Month(c.month);
  // A kind other than d, m or y runs no step and leaves this at its default, so a mistyped row
  // fails the comparison.
  Calendar::DateTexts got;
  if (c.kind == 'd') got = calendar.OnclickDay(month, c.day, c.year, c.isUp);
  if (c.kind == 'm') got = calendar.OnclickMonth(month, c.day, c.year, c.isUp);
  if (c.kind == 'y') got = calendar.OnclickYear(month, c.day, c.year, c.isUp);
  Calendar::DateTexts expected = c.expected;
  // The rows give the expected month as digits, which must parse, because std::stoi throws on
  // anything else.
  expected[0] = Month(std::stoi(expected[0]));
  EXPECT_EQ(got, expected);
}

// The lower bound is inclusive: 26 Khordad 1393 may step down to the 25th, but the 25th may not go
// further. A refused step returns all three texts unchanged, as does a date that does not exist, a
// day that is no number, or year 2147483647, where adding one would overflow an int.
INSTANTIATE_TEST_SUITE_P(
    Calendar, StepTest,
    ::testing::Values(
        Step{"DayUpAcrossTheMonthEnd", 'd', 6, "31", "1398", true, {"7", "1", "1398"}},
        Step{"DayDownIntoCommonEsfand", 'd', 1, "1", "1399", false, {"12", "29", "1398"}},
        Step{"DayDownIntoLeapEsfand1399", 'd', 1, "1", "1400", false, {"12", "30", "1399"}},
        Step{"MonthDownFromFarvardin", 'm', 1, "30", "1398", false, {"12", "29", "1397"}},
        Step{"MonthUpFromEsfand", 'm', 12, "29", "1397", true, {"1", "29", "1398"}},
        Step{"MonthUpCutsTheDay", 'm', 6, "31", "1398", true, {"7", "30", "1398"}},
        Step{"MonthDownKeepsTheDay", 'm', 8, "30", "1398", false, {"7", "30", "1398"}},
        Step{"YearDownFromLeapEsfandCutsTheDay", 'y', 12, "30", "1399", false, {"12", "29", "1398"}},
        Step{"YearDownOutOfLeapEsfand", 'y', 12, "29", "1399", false, {"12", "29", "1398"}},
        Step{"YearUpIntoLeapEsfand", 'y', 12, "29", "1398", true, {"12", "29", "1399"}},
        Step{"TooYoungIsRefused", 'y', 6, "1", "1400", true, {"6", "1", "1400"}},
        Step{"TooOldIsRefused", 'd', 3, "25", "1393", false, {"3", "25", "1393"}},
        Step{"OldestDayIsAccepted", 'd', 3, "26", "1393", false, {"3", "25", "1393"}},
        Step{"ImpossibleInputIsKept", 'd', 7, "31", "1398", true, {"7", "31", "1398"}},
        Step{"TextThatIsNoNumberIsKept", 'm', 5, "x", "1398", true, {"5", "x", "1398"}},
        Step{"HugeYearIsKept", 'y', 5, "1", "2147483647", true, {"5", "1", "2147483647"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CalendarTest, WithoutBoundsOrInGregorianModeEveryStepKeepsItsInputs) {
  const Calendar noBounds(0, 0, true);
  Calendar gregorian(0, 0, false);
  // Given the same ages and server time as StepTest, so that it is the Gregorian mode, not a lack
  // of ages, that makes the step keep its inputs.
  gregorian.SetValue(10, 3, kJune2024);
  for (bool up : {true, false}) {
    SCOPED_TRACE(up);
    // The day step lands on 11 Dey 1348, second 0: unset bounds accept nothing, not even that day.
    const Calendar::DateTexts in{Month(10), up ? "10" : "12", "1348"};
    EXPECT_EQ(noBounds.OnclickDay(in[0], in[1], in[2], up), in);
    EXPECT_EQ(noBounds.OnclickMonth(in[0], in[1], in[2], up), in);
    EXPECT_EQ(noBounds.OnclickYear(in[0], in[1], in[2], up), in);
    EXPECT_EQ(gregorian.OnclickMonth("May", "1", "1398", up), (Calendar::DateTexts{"May", "1", "1398"}));
  }
}

}  // namespace
