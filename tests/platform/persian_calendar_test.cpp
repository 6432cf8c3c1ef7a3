/*
 * Exercises conversion between the Solar Hijri calendar, Gregorian dates and Unix time, along with
 * leap years, month lengths and day arithmetic. Two parameterized suites feed tables of known
 * pairs and of impossible dates through the factory functions, and the plain tests walk ranges of
 * years, months and days. Factories and day arithmetic report a bad or out-of-range date as an
 * empty optional, so many checks look at has_value before the fields. Whole days are compared as
 * counts from 1970-01-01 and instants as seconds from UTC midnight.
 */
#include "platform/persian_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <ostream>
#include <vector>

namespace platform {
// Readable failures: "1403/12/30" instead of the object's bytes.
void PrintTo(const SolarDate& date, std::ostream* out) {
  *out << date.Year() << "/" << date.Month() << "/" << date.Day();
}
// GoogleTest finds PrintTo through argument-dependent lookup, so this overload must live in the
// namespace of its argument type; placed in the anonymous namespace below, it would not be found.
void PrintTo(const GregorianDate& date, std::ostream* out) {
  *out << date.year << "-" << date.month << "-" << date.day;
}
}  // namespace platform

namespace {

using platform::GregorianDate;
using platform::SolarDate;

// The name becomes the suffix of the generated test's name, so it must be unique within the suite
// and hold only letters, digits and underscores.
struct KnownDay {
  std::string name;
  int solarYear, solarMonth, solarDay;
  GregorianDate gregorian;
};
void PrintTo(const KnownDay& k, std::ostream* out) { *out << k.name; }

class KnownDays : public testing::TestWithParam<KnownDay> {};

// Each pair converts both ways: solar -> Gregorian, Gregorian -> solar, and through Unix seconds.
TEST_P(KnownDays, ConvertBothWays) {
  const KnownDay& k = GetParam();
  const auto fromSolar = SolarDate::FromSolar(k.solarYear, k.solarMonth, k.solarDay);
  // ASSERT rather than EXPECT, because the next lines dereference the optional and the test has to
  // stop if it is empty.
  ASSERT_TRUE(fromSolar.has_value());
  EXPECT_EQ(fromSolar->ToGregorian(), k.gregorian);

  const auto fromGregorian = SolarDate::FromGregorian(k.gregorian.year, k.gregorian.month, k.gregorian.day);
  ASSERT_TRUE(fromGregorian.has_value());
  EXPECT_EQ(fromGregorian->Year(), k.solarYear);
  EXPECT_EQ(fromGregorian->Month(), k.solarMonth);
  EXPECT_EQ(fromGregorian->Day(), k.solarDay);
  EXPECT_EQ(*fromGregorian, *fromSolar);

  // The expected seconds come from the standard library's calendar, independent of the class under
  // test. Starting from a year, the two plain ints are taken as month and then day. For 1969-12-31
  // the day count is -1, which gives -86400 seconds.
  const auto civil = std::chrono::year{k.gregorian.year} / k.gregorian.month / k.gregorian.day;
  const std::int64_t utcMidnight = std::chrono::sys_seconds{std::chrono::sys_days{civil}}.time_since_epoch().count();
  EXPECT_EQ(fromSolar->UnixSeconds(), utcMidnight);
}

// Neighbouring rows pin the boundaries from both sides: 1403/12/30 is 2025-3-20 and 1404/1/1 the
// day after, while 1402/6/31 and 1402/7/1 straddle the change from 31-day to 30-day months.
INSTANTIATE_TEST_SUITE_P(
    Calendar, KnownDays,
    testing::Values(KnownDay{"Nowruz1403", 1403, 1, 1, {2024, 3, 20}},
                    KnownDay{"Nowruz1404", 1404, 1, 1, {2025, 3, 21}},
                    KnownDay{"LeapDay1403", 1403, 12, 30, {2025, 3, 20}},
                    KnownDay{"LastDay1402", 1402, 12, 29, {2024, 3, 19}},
                    KnownDay{"UnixEpoch", 1348, 10, 11, {1970, 1, 1}},
                    KnownDay{"Nowruz1399", 1399, 1, 1, {2020, 3, 20}},
                    KnownDay{"EndOfShahrivar1402", 1402, 6, 31, {2023, 9, 22}},
                    KnownDay{"FirstOfMehr1402", 1402, 7, 1, {2023, 9, 23}},
                    KnownDay{"BeforeUnixEpoch", 1348, 10, 10, {1969, 12, 31}}),
    [](const auto& testCase) { return testCase.param.name; });

struct BadDate {
  std::string name;
  int year, month, day;
};
void PrintTo(const BadDate& b, std::ostream* out) { *out << b.name; }

class InvalidSolarDates : public testing::TestWithParam<BadDate> {};

TEST_P(InvalidSolarDates, AreRefused) {
  const BadDate& b = GetParam();
  EXPECT_FALSE(SolarDate::FromSolar(b.year, b.month, b.day).has_value());
}

// 1402 and 1404 are common years on either side of leap year 1403, so day 30 of month 12 is
// refused in both but day 31 even in 1403. The huge values catch arithmetic done before the range
// check: 2000000000 years of 365 days do not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Calendar, InvalidSolarDates,
                         testing::Values(BadDate{"Day31OfMehr", 1403, 7, 31},
                                         BadDate{"Day31OfBahman", 1403, 11, 31},
                                         BadDate{"Day31OfEsfandInLeapYear", 1403, 12, 31},
                                         BadDate{"Day30OfEsfandInCommonYear", 1402, 12, 30},
                                         BadDate{"Day30OfEsfand1404", 1404, 12, 30},
                                         BadDate{"Day32", 1403, 1, 32},
                                         BadDate{"Month0", 1403, 0, 1},
                                         BadDate{"Month13", 1403, 13, 1},
                                         BadDate{"NegativeMonth", 1403, -1, 1},
                                         BadDate{"Day0", 1403, 1, 0},
                                         BadDate{"NegativeDay", 1403, 1, -5},
                                         BadDate{"Year0", 0, 1, 1},
                                         BadDate{"HugeYear", 2000000000, 1, 1},
                                         BadDate{"HugeDay", 1403, 1, 2000000000}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(Calendar, LeapYearsFollowTheThirtyThreeYearCycle) {
  // ICU counts leap years on the 33-year arithmetic cycle; these are its leap years near the present.
  const std::vector<int> leapYears{1395, 1399, 1403, 1408, 1412, 1416};
  // The range includes the five-year gap from 1403 to 1408, where a plain every-fourth-year rule
  // would wrongly pick 1407.
  for (int year = 1394; year <= 1417; ++year) {
    SCOPED_TRACE(year);
    const bool expected = std::find(leapYears.begin(), leapYears.end(), year) != leapYears.end();
    EXPECT_EQ(platform::IsSolarLeapYear(year), expected);
    EXPECT_EQ(platform::DaysInSolarMonth(year, 12), expected ? 30 : 29);
    // The solar year has as many days as the span between two Nowruz days.
    const auto nowruz = SolarDate::FromSolar(year, 1, 1);
    const auto nextNowruz = SolarDate::FromSolar(year + 1, 1, 1);
    ASSERT_TRUE(nowruz && nextNowruz);
    EXPECT_EQ(nextNowruz->UnixDay() - nowruz->UnixDay(), expected ? 366 : 365);
  }
}

TEST(Calendar, MonthLengthsAgreeWithTheValidDates) {
  for (int year : {1, 1348, 1402, 1403, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month));
      const int days = platform::DaysInSolarMonth(year, month);
      // Six months of 31 days, five of 30 and a last one of 29 add up to 365, or 366 when the last
      // has 30.
      const int expected = month <= 6 ? 31 : month <= 11 ? 30 : (platform::IsSolarLeapYear(year) ? 30 : 29);
      EXPECT_EQ(days, expected);
      EXPECT_TRUE(SolarDate::FromSolar(year, month, days).has_value());
      EXPECT_FALSE(SolarDate::FromSolar(year, month, days + 1).has_value());
    }
  }
  // An invalid month or year yields length 0 instead of an empty optional, so callers have to
  // treat 0 as "no such month".
  EXPECT_EQ(platform::DaysInSolarMonth(1403, 0), 0);
  EXPECT_EQ(platform::DaysInSolarMonth(1403, 13), 0);
  EXPECT_EQ(platform::DaysInSolarMonth(0, 1), 0);
  EXPECT_FALSE(platform::IsSolarLeapYear(0));
}

TEST(Calendar, UnixSecondsRoundTripAndAnyInstantOfTheDayGivesThatDay) {
  // Every day of two years either side of a leap day, plus days far from the present.
  const auto start = SolarDate::FromSolar(1402, 1, 1);
  ASSERT_TRUE(start);
  std::vector<SolarDate> days;
  // 1402 has 365 days and 1403 has 366, so the 732 steps end on 1404/1/1, just past the second
  // year end.
  for (int i = 0; i < 2 * 366; ++i) days.push_back(*start->AddDays(i));
  days.push_back(*SolarDate::FromSolar(1, 1, 1));
  days.push_back(*SolarDate::FromSolar(1300, 6, 31));
  days.push_back(*SolarDate::FromSolar(9999, 12, platform::DaysInSolarMonth(9999, 12)));

  for (const SolarDate& day : days) {
    SCOPED_TRACE(std::to_string(day.Year()) + "/" + std::to_string(day.Month()) + "/" + std::to_string(day.Day()));
    const std::int64_t midnight = day.UnixSeconds();
    // First second, next second, noon and last second of the day; 86400 would already be the next
    // midnight. For days before 1970 the sums are negative and must still round down to the same
    // day.
    for (std::int64_t offset : {0, 1, 43200, 86399}) {
      const auto back = SolarDate::FromUnixSeconds(midnight + offset);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, day);
      EXPECT_EQ(back->Year(), day.Year());
      EXPECT_EQ(back->Month(), day.Month());
      EXPECT_EQ(back->Day(), day.Day());
    }
    const auto again = SolarDate::FromSolar(day.Year(), day.Month(), day.Day());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->UnixSeconds(), midnight);
  }
}

TEST(Calendar, SecondsBeforeTheEpochBelongToTheEarlierDay) {
  const auto lastSecondOf1969 = SolarDate::FromUnixSeconds(-1);
  ASSERT_TRUE(lastSecondOf1969);
  EXPECT_EQ(lastSecondOf1969->ToGregorian(), (GregorianDate{1969, 12, 31}));
  // Division that truncates toward zero would turn -1 / 86400 into day 0; rounding down gives day
  // -1, whose midnight is -86400.
  EXPECT_EQ(lastSecondOf1969->UnixSeconds(), -86400);
  EXPECT_EQ(SolarDate::FromUnixSeconds(0)->UnixDay(), 0);
  // A default-constructed date is the epoch day, 1348/10/11.
  EXPECT_EQ(SolarDate(), *SolarDate::FromUnixSeconds(0));
}

TEST(Calendar, AddDaysCrossesMonthAndYearEnds) {
  struct Step {
    int year, month, day;
    int days;
    int toYear, toMonth, toDay;
  };
  // The 366-day step spans leap year 1403 and the -365 step goes back over common year 1402, so
  // both land on a first day of the year.
  const std::vector<Step> steps{
      {1403, 6, 31, 1, 1403, 7, 1},  {1403, 7, 1, -1, 1403, 6, 31},   {1403, 12, 29, 1, 1403, 12, 30},
      {1403, 12, 30, 1, 1404, 1, 1}, {1402, 12, 29, 1, 1403, 1, 1},   {1404, 1, 1, -1, 1403, 12, 30},
      {1403, 1, 1, 366, 1404, 1, 1}, {1403, 1, 1, -365, 1402, 1, 1},  {1403, 5, 5, 0, 1403, 5, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.year) + "/" + std::to_string(s.month) + "/" + std::to_string(s.day) + " + " +
                 std::to_string(s.days));
    const auto moved = SolarDate::FromSolar(s.year, s.month, s.day)->AddDays(s.days);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->Year(), s.toYear);
    EXPECT_EQ(moved->Month(), s.toMonth);
    EXPECT_EQ(moved->Day(), s.toDay);
  }
}

TEST(Calendar, OutOfRangeInputsGiveEmptyResults) {
  const auto first = SolarDate::FromSolar(platform::kMinSolarYear, 1, 1);
  const auto last = SolarDate::FromSolar(platform::kMaxSolarYear, 12, platform::DaysInSolarMonth(9999, 12));
  ASSERT_TRUE(first && last);
  EXPECT_FALSE(first->AddDays(-1).has_value());
  EXPECT_FALSE(last->AddDays(1).has_value());
  // The first day lies before 1970 and has a negative day count, so adding INT64_MIN would
  // overflow, as would INT64_MAX on the last day. The limit therefore has to be tested before the
  // sum is formed.
  EXPECT_FALSE(first->AddDays(INT64_MIN).has_value());
  EXPECT_FALSE(last->AddDays(INT64_MAX).has_value());
  // Divided by 86400, this is still about 1.07e14 days, too many for a 32-bit day count, so
  // narrowing must not precede the range check.
  EXPECT_FALSE(SolarDate::FromUnixSeconds(INT64_MAX).has_value());
  EXPECT_FALSE(SolarDate::FromUnixSeconds(INT64_MIN).has_value());
  EXPECT_FALSE(SolarDate::FromUnixDay(first->UnixDay() - 1).has_value());
}

TEST(Calendar, ImpossibleGregorianDatesAreRefused) {
  // Month 257 would wrap to January in a byte, and year 100000 does not fit in 16 bits, so the raw
  // ints need checking before they are narrowed.
  for (const GregorianDate& g : std::vector<GregorianDate>{
           {2023, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 0, 1}, {2024, 13, 1}, {2024, 1, 0},
           {2024, 1, 257},  // would wrap to 1 in a byte-sized day
           {2024, 257, 1}, {100000, 1, 1}, {-100000, 1, 1}}) {
    SCOPED_TRACE(std::to_string(g.year) + "-" + std::to_string(g.month) + "-" + std::to_string(g.day));
    EXPECT_FALSE(SolarDate::FromGregorian(g.year, g.month, g.day).has_value());
  }
  // A real leap day must pass, which shows the refusals above are not a blanket rejection of late
  // February.
  EXPECT_TRUE(SolarDate::FromGregorian(2024, 2, 29).has_value());
}

TEST(Calendar, TodayIsTheCurrentDayInSomeTimeZone) {
  // The device's zone is at most a day away from UTC, whatever TZ the test runs under.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const std::int64_t utcDay = SolarDate::FromUnixSeconds(now)->UnixDay();
  const SolarDate today = SolarDate::Today();
  EXPECT_GE(today.UnixDay(), utcDay - 1);
  EXPECT_LE(today.UnixDay(), utcDay + 1);
  // Comparing an optional with a plain date is false when the optional is empty, so this needs no
  // separate has_value check.
  EXPECT_EQ(SolarDate::FromSolar(today.Year(), today.Month(), today.Day()), today);
}

}  // namespace
