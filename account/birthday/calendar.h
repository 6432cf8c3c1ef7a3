#pragma once
// Calendar: the date arithmetic of the birthday picker on the Persian solar calendar (platform/persian_calendar.h,
// ICU, non-lenient): month names, month lengths, solar dates as seconds, and one-step changes of a date inside an
// age range. A plain object; the picker (account/birthday/calendar_handler.h) makes one when it starts.
//
// Seconds are always counted from 1970-01-01 00:00 UTC (refrenceTime); a solar date as seconds is the UTC midnight
// that starts it, so every birthday is a multiple of 86400 and never -1 (the picker's "a list is open" answer).
// Nothing here throws: an impossible date, a month name that is not one, a number that does not parse or a year
// outside the platform calendar's range gives the empty / "unchanged" answer each call names.
//
// Names: solar mode (isSolarCalendar) works with the solar month names, Gregorian mode with "January".."December"
// where a call says so. Months are numbered 1 (Farvardin) to 12 (Esfand).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "account/birthday/month_names.h"

class Calendar {
 public:
  // [day, month name, year] or, for the stepping calls, [month name, day, year].
  using DateTexts = std::array<std::string, 3>;

  // Keeps isSolarCalendar and fills the name tables. The two ages are not used: the bounds stay unset (see
  // SetValue) until SetValue runs.
  Calendar(int maxAgeValue, int minAgeValue, bool isSolarCalendar);

  // Sets the stepping bounds from the configuration's server time (GameManager appConfig.nowTime; 0 without a
  // game manager, logged): maxAge = the birthday of a child maxAgeValue years old today, minAge the same for
  // minAgeValue. "Today" is the UTC day of the server time; its Gregorian day and month are taken into the year
  // that many years back (29 February becomes 28 February in a common year) and converted to the solar date.
  // When either date falls outside the calendar's range the bounds stay unset (logged) and no step is accepted.
  void SetValue(int maxAgeValue, int minAgeValue);
  void SetValue(int maxAgeValue, int minAgeValue, std::int64_t nowTime);
  // True once SetValue gave bounds.
  bool HasBounds() const { return hasBounds_; }

  // The solar [day, month name, year] of the Gregorian date (yer, mon, day); empty for an impossible date.
  std::optional<DateTexts> ConvertGregoriantoSolar(int day, int mon, int yer) const;

  // Solar mode: the 1-based month of `word` among the pre-shaped names and then the plain solar names (the last
  // equal entry wins); Gregorian mode: among the Gregorian names. -1 for anything else.
  int GetIndex(std::string_view word) const;

  // Seconds from refrenceTime to 00:00 of the solar date (year, mon, day); empty for an impossible date.
  std::optional<std::int64_t> GetBirthDayTime(int day, int mon, int year) const;

  // [day, month name, year] of 1970-01-01 plus `time` seconds (the UTC day holding that instant): solar day,
  // solar month name and solar year in solar mode, the Gregorian ones otherwise; empty outside the range.
  std::optional<DateTexts> SetCalenderFromeTimeSpan(std::int64_t time) const;

  // Days of solar month `month` (a name GetIndex knows) in solar `year`: 31 when day 31 exists, else 30 when day
  // 30 exists, else 29. 0 for a name that is no month or a year outside the range.
  int GetdayOfMonth(std::string_view month, int year) const;
  // The same by month number 1..12; 0 outside.
  static int DaysOfMonth(int month, int year);

  // A day number fitted to month `mon` of `year` after a step. isUp: months 1-6 keep `days`, 7-11 turn 31 into
  // 30, month 12 turns 30 or more into its last day (30 in a leap year, 29 otherwise). Not isUp: only month 12
  // with 30 or more is fitted, the same way. Any other input comes back unchanged.
  static int SetDay(int days, int mon, int year, bool isUp);

  // One step of the date given as texts (month name, day number, year number). The candidate is returned as
  // [solar month name, day, year] only when it is a real date and maxAge <= its seconds <= minAge; otherwise,
  // and always in Gregorian mode, without bounds, or for texts that do not parse, the inputs come back as
  // [monthStr, dayStr, yearStr].
  // - OnclickDay: one day later (isUp) or earlier, across month and year ends.
  // - OnclickMonth: up: 12 -> 1 of the next year (day kept); m -> m + 1 with SetDay(day, m + 1, year, true).
  //   Down: 1 -> 12 of the previous year with SetDay(day, 12, year - 1, false); m -> m - 1 (day kept).
  // - OnclickYear: the year plus or minus 1; in month 12 the day is fitted by SetDay(day, 12, new year, true).
  DateTexts OnclickDay(std::string_view monthStr, std::string_view dayStr, std::string_view yearStr,
                       bool isUp) const;
  DateTexts OnclickMonth(std::string_view monthStr, std::string_view dayStr, std::string_view yearStr,
                         bool isUp) const;
  DateTexts OnclickYear(std::string_view monthStr, std::string_view dayStr, std::string_view yearStr,
                        bool isUp) const;

  // A whole decimal number (surrounding blanks allowed), or empty.
  static std::optional<int> ParseNumber(std::string_view text);

  std::int64_t maxAge = 0;  // seconds of the oldest allowed birthday; 0 until SetValue
  std::int64_t minAge = 0;  // seconds of the youngest allowed birthday; 0 until SetValue
  bool isSolarCalendar = true;
  birthday::MonthNames solarMonth;
  birthday::MonthNames solarMonthRevers;
  birthday::MonthNames gregorianMonth;
  static constexpr std::int64_t refrenceTime = 0;  // 1970-01-01 00:00:00 UTC, as Unix seconds

 private:
  struct Parsed {
    int day, month, year;
  };
  std::optional<Parsed> Parse(std::string_view monthStr, std::string_view dayStr, std::string_view yearStr) const;
  DateTexts Accept(std::optional<Parsed> candidate, std::string_view monthStr, std::string_view dayStr,
                   std::string_view yearStr) const;
  std::optional<std::int64_t> BirthdayFor(int age, std::int64_t nowTime) const;

  bool hasBounds_ = false;
};
