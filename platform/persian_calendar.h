#pragma once
// The Persian (solar hijri) calendar, on ICU's Persian calendar (non-lenient: an impossible date is refused,
// never rolled over into the next month).
//
// A SolarDate is a whole day. As an instant it is the UTC midnight that starts that day, so a date and its
// Unix seconds convert both ways without any time zone. Only Today() looks at the device's time zone.
//
// Months are numbered 1 (Farvardin) to 12 (Esfand). Months 1-6 have 31 days, 7-11 have 30, and 12 has 30 in a
// leap year and 29 otherwise; which years are leap is ICU's decision (its 33-year cycle), not ours.
// Supported years: kMinSolarYear to kMaxSolarYear; anything outside gives an empty result, never a wrong date.
//
// Every call is safe from any thread (each thread keeps its own ICU calendar).

#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

inline constexpr int kMinSolarYear = 1;
inline constexpr int kMaxSolarYear = 9999;

struct GregorianDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

class SolarDate {
 public:
  // 11 Dey 1348, the day of Unix second 0 (1970-01-01).
  SolarDate();

  // The date (year, month, day) of the solar calendar; empty when no such day exists (month 0 or 13, day 0,
  // day 31 of months 7-12, day 30 of month 12 in a common year) or the year is outside the supported range.
  static std::optional<SolarDate> FromSolar(int year, int month, int day);
  // The same day given in the (proleptic) Gregorian calendar; empty for an impossible Gregorian date
  // (2023-02-29, month 13, ...) or one outside the supported range.
  static std::optional<SolarDate> FromGregorian(int year, int month, int day);
  // The UTC day that holds this instant (negative seconds are before 1970); empty outside the supported range.
  static std::optional<SolarDate> FromUnixSeconds(std::int64_t seconds);
  // The day `days` days after 1970-01-01 (negative: before); empty outside the supported range.
  static std::optional<SolarDate> FromUnixDay(std::int64_t days);
  // Today as the device's clock and time zone see it (ICU's default zone, which follows TZ).
  static SolarDate Today();

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  // UTC midnight at the start of this day, in seconds since 1970-01-01 00:00 UTC.
  std::int64_t UnixSeconds() const { return unixDay_ * 86400; }
  std::int64_t UnixDay() const { return unixDay_; }
  GregorianDate ToGregorian() const;
  // The date `days` later (negative: earlier), across month and year ends; empty outside the supported range.
  std::optional<SolarDate> AddDays(std::int64_t days) const;

  friend bool operator==(const SolarDate& a, const SolarDate& b) { return a.unixDay_ == b.unixDay_; }
  friend std::strong_ordering operator<=>(const SolarDate& a, const SolarDate& b) {
    return a.unixDay_ <=> b.unixDay_;
  }

 private:
  SolarDate(std::int64_t unixDay, int year, int month, int day)
      : unixDay_(unixDay), year_(year), month_(month), day_(day) {}

  std::int64_t unixDay_;
  int year_;
  int month_;
  int day_;
};

// True when month 12 of `year` has 30 days. False for a year outside the supported range.
bool IsSolarLeapYear(int year);
// The number of days of `month` (1..12) in `year`; 0 when the month or the year is out of range.
int DaysInSolarMonth(int year, int month);

}  // namespace platform
