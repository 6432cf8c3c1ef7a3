/*
 * Does date arithmetic by turning each date into a platform::SolarDate, which is empty for an
 * impossible date, and passing that emptiness on to the caller. The stepping calls share one path:
 * Parse turns the three texts into numbers, the call works out a candidate, and Accept returns
 * either the candidate or the input texts. SetValue has to succeed before a step can change
 * anything, because Accept compares the candidate with maxAge and minAge. Both bounds and
 * candidates go through GetBirthDayTime, so they are compared in the same unit.
 */
#include "account/birthday/calendar.h"

#include <charconv>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "levels/game_manager.h"
#include "platform/persian_calendar.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsMonth(int month) { return month >= 1 && month <= 12; }

// The month must be 1 to 12, as it is turned into a zero-based index without a check; 0 would wrap
// to a huge index.
const std::string& NameOf(const birthday::MonthNames& names, int month) {
  return names[static_cast<std::size_t>(month - 1)];
}

}  // namespace

Calendar::Calendar(int /*maxAgeValue*/, int /*minAgeValue*/, bool solar)
    : isSolarCalendar(solar),
      solarMonth(birthday::SolarMonthNames()),
      solarMonthRevers(birthday::ReversedSolarMonthNames()),
      gregorianMonth(birthday::GregorianMonthNames()) {}

std::optional<int> Calendar::ParseNumber(std::string_view text) {
  // std::from_chars does not skip leading blanks, so they have to go first.
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12a" stops at the "a" and is refused, as are "+5" and a
  // number too large for int. "-5" does parse, so callers check the range themselves.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void Calendar::SetValue(int maxAgeValue, int minAgeValue) {
  std::int64_t nowTime = 0;
  if (const GameManager* manager = GameManager::Instance()) {
    nowTime = manager->appConfig.nowTime;
  } else {
    engine::Debug::LogWarning("Calendar: no game manager; the age bounds count from 1970-01-01");
  }
  SetValue(maxAgeValue, minAgeValue, nowTime);
}

void Calendar::SetValue(int maxAgeValue, int minAgeValue, std::int64_t nowTime) {
  // The greater age gives the earlier date, so maxAge is the lower bound. With nowTime 0 and the
  // ages 60 and 10, maxAge is the start of 1910-01-01 and minAge the start of 1960-01-01.
  const std::optional<std::int64_t> oldest = BirthdayFor(maxAgeValue, nowTime);
  const std::optional<std::int64_t> youngest = BirthdayFor(minAgeValue, nowTime);
  if (!oldest || !youngest) {
    engine::Debug::LogWarning("Calendar: the ages " + std::to_string(minAgeValue) + " to " +
                              std::to_string(maxAgeValue) + " give no calendar date; no date step is accepted");
    // Bounds from an earlier call are dropped too, so a failed call never leaves an old range in
    // force.
    hasBounds_ = false;
    maxAge = minAge = 0;
    return;
  }
  maxAge = *oldest;
  minAge = *youngest;
  hasBounds_ = true;
}

std::optional<std::int64_t> Calendar::BirthdayFor(int age, std::int64_t nowTime) const {
  const std::optional<platform::SolarDate> today = platform::SolarDate::FromUnixSeconds(nowTime);
  if (!today) return std::nullopt;
  const platform::GregorianDate now = today->ToGregorian();
  // The subtraction is done in long long so that an extreme age cannot overflow; the range check
  // then makes the cast back to int lossless.
  const long long year = static_cast<long long>(now.year) - age;
  if (year < 1 || year > 9999) return std::nullopt;
  std::optional<platform::SolarDate> birthday =
      platform::SolarDate::FromGregorian(static_cast<int>(year), now.month, now.day);
  // On 2024-02-29 an age of 1 leads to 2023-02-29, which does not exist, so 2023-02-28 is used; an
  // age of 4 finds 2020-02-29 and keeps it.
  if (!birthday && now.month == 2 && now.day == 29) {
    birthday = platform::SolarDate::FromGregorian(static_cast<int>(year), 2, 28);
  }
  if (!birthday) return std::nullopt;
  // Going back through the solar day, month and year drops the time of day held in nowTime, so the
  // bound is a midnight and a birthday exactly on it is accepted.
  return GetBirthDayTime(birthday->Day(), birthday->Month(), birthday->Year());
}

// Uses the solar names whatever isSolarCalendar says. The arguments run day, month, year, while
// FromGregorian takes year, month, day.
std::optional<Calendar::DateTexts> Calendar::ConvertGregoriantoSolar(int day, int mon, int yer) const {
  const std::optional<platform::SolarDate> date = platform::SolarDate::FromGregorian(yer, mon, day);
  if (!date) return std::nullopt;
  return DateTexts{std::to_string(date->Day()), NameOf(solarMonth, date->Month()), std::to_string(date->Year())};
}

int Calendar::GetIndex(std::string_view word) const {
  int found = -1;
  if (isSolarCalendar) {
    for (int i = 0; i < 12; ++i) {
      if (NameOf(solarMonthRevers, i + 1) == word) found = i + 1;
    }
    // This loop comes second and overwrites `found`, so a word present in both tables gets its
    // number from solarMonth.
    for (int i = 0; i < 12; ++i) {
      if (NameOf(solarMonth, i + 1) == word) found = i + 1;
    }
  } else {
    for (int i = 0; i < 12; ++i) {
      if (NameOf(gregorianMonth, i + 1) == word) found = i + 1;
    }
  }
  return found;
}

std::optional<std::int64_t> Calendar::GetBirthDayTime(int day, int mon, int year) const {
  const std::optional<platform::SolarDate> date = platform::SolarDate::FromSolar(year, mon, day);
  if (!date) return std::nullopt;
  return date->UnixSeconds() - refrenceTime;
}

std::optional<Calendar::DateTexts> Calendar::SetCalenderFromeTimeSpan(std::int64_t time) const {
  // Both modes pass through the solar date, so its range also limits the Gregorian answer.
  const std::optional<platform::SolarDate> date = platform::SolarDate::FromUnixSeconds(refrenceTime + time);
  if (!date) return std::nullopt;
  if (isSolarCalendar) {
    return DateTexts{std::to_string(date->Day()), NameOf(solarMonth, date->Month()),
                     std::to_string(date->Year())};
  }
  const platform::GregorianDate g = date->ToGregorian();
  return DateTexts{std::to_string(g.day), NameOf(gregorianMonth, g.month), std::to_string(g.year)};
}

int Calendar::DaysOfMonth(int month, int year) {
  // Day 1 is tried first to tell a year outside the range from a short month; without it such a
  // year would fall through to 29.
  if (!IsMonth(month) || !platform::SolarDate::FromSolar(year, month, 1)) return 0;
  // The length is found by asking which last day exists: month 12 of 1403, a leap year, has a day
  // 30 and gives 30, while in 1402 both tries fail and 29 is left.
  if (platform::SolarDate::FromSolar(year, month, 31)) return 31;
  if (platform::SolarDate::FromSolar(year, month, 30)) return 30;
  return 29;
}

// An unknown name arrives as -1 and comes out as 0 days.
int Calendar::GetdayOfMonth(std::string_view month, int year) const { return DaysOfMonth(GetIndex(month), year); }

int Calendar::SetDay(int days, int mon, int year, bool isUp) {
  const auto lastOfEsfand = [year] { return platform::SolarDate::FromSolar(year, 12, 30) ? 30 : 29; };
  // Tested before isUp, since month 12 is fitted in both directions.
  if (mon == 12 && days >= 30) return lastOfEsfand();
  if (isUp && mon >= 7 && mon <= 11 && days == 31) return 30;
  return days;
}

std::optional<Calendar::Parsed> Calendar::Parse(std::string_view monthStr, std::string_view dayStr,
                                                std::string_view yearStr) const {
  const int month = GetIndex(monthStr);
  const std::optional<int> day = ParseNumber(dayStr);
  const std::optional<int> year = ParseNumber(yearStr);
  // Limiting the year here also keeps the later plus or minus 1 from overflowing. The day is not
  // checked against the month; GetBirthDayTime does that in Accept.
  if (month < 1 || !day || !year || *year < platform::kMinSolarYear || *year > platform::kMaxSolarYear) {
    return std::nullopt;
  }
  return Parsed{*day, month, *year};
}

Calendar::DateTexts Calendar::Accept(std::optional<Parsed> candidate, std::string_view monthStr,
                                     std::string_view dayStr, std::string_view yearStr) const {
  DateTexts unchanged{std::string(monthStr), std::string(dayStr), std::string(yearStr)};
  if (!candidate || !hasBounds_) return unchanged;
  const std::optional<std::int64_t> seconds = GetBirthDayTime(candidate->day, candidate->month, candidate->year);
  // Both ends are inclusive. An accepted date is written anew, so "07" becomes "7" and a name from
  // solarMonthRevers becomes the one in solarMonth, while a refused step returns the texts exactly
  // as given.
  if (!seconds || *seconds < maxAge || *seconds > minAge) return unchanged;
  return DateTexts{NameOf(solarMonth, candidate->month), std::to_string(candidate->day),
                   std::to_string(candidate->year)};
}

Calendar::DateTexts Calendar::OnclickDay(std::string_view monthStr, std::string_view dayStr,
                                         std::string_view yearStr, bool isUp) const {
  std::optional<Parsed> candidate;
  if (isSolarCalendar) {
    if (const std::optional<Parsed> date = Parse(monthStr, dayStr, yearStr)) {
      const std::optional<platform::SolarDate> solar = platform::SolarDate::FromSolar(date->year, date->month,
                                                                                      date->day);
      // The starting date must exist itself: day 31 of month 8 gives no step at all. From day 31
      // of month 6, one day up is day 1 of month 7.
      const std::optional<platform::SolarDate> next = solar ? solar->AddDays(isUp ? 1 : -1) : std::nullopt;
      if (next) candidate = Parsed{next->Day(), next->Month(), next->Year()};
    }
  }
  return Accept(candidate, monthStr, dayStr, yearStr);
}

Calendar::DateTexts Calendar::OnclickMonth(std::string_view monthStr, std::string_view dayStr,
                                           std::string_view yearStr, bool isUp) const {
  std::optional<Parsed> candidate;
  if (isSolarCalendar) {
    if (std::optional<Parsed> date = Parse(monthStr, dayStr, yearStr)) {
      Parsed& d = *date;
      if (isUp) {
        if (d.month == 12) {
          // The day needs no fitting because month 1 has 31 days. The braces build the whole new
          // value before d changes, so d.year on the right is still the old year.
          d = {d.day, 1, d.year + 1};
        } else {
          // The day is fitted to the month being entered: day 31 of month 6 becomes day 30 of
          // month 7, and day 30 of month 11 in 1402 becomes day 29 of month 12.
          d = {SetDay(d.day, d.month + 1, d.year, true), d.month + 1, d.year};
        }
      } else if (d.month == 1) {
        d = {SetDay(d.day, 12, d.year - 1, false), 12, d.year - 1};
      } else {
        // Between months 12 and 1 going down, the earlier month is at least as long as the later
        // one, so the day always fits.
        d = {d.day, d.month - 1, d.year};
      }
      candidate = d;
    }
  }
  return Accept(candidate, monthStr, dayStr, yearStr);
}

Calendar::DateTexts Calendar::OnclickYear(std::string_view monthStr, std::string_view dayStr,
                                          std::string_view yearStr, bool isUp) const {
  std::optional<Parsed> candidate;
  if (isSolarCalendar) {
    if (std::optional<Parsed> date = Parse(monthStr, dayStr, yearStr)) {
      Parsed& d = *date;
      d.year += isUp ? 1 : -1;
      // Only month 12 changes length between years. Day 30 in 1403 stepped up becomes day 29 in
      // 1404; the year is changed first because SetDay must see the new one.
      if (d.month == 12) d.day = SetDay(d.day, 12, d.year, true);
      candidate = d;
    }
  }
  return Accept(candidate, monthStr, dayStr, yearStr);
}
