#include "platform/persian_calendar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace platform {
namespace {

constexpr double kMillisPerDay = 86400000.0;

// ICU calendars are not thread-safe, and making one loads locale data, so each thread keeps one in UTC.
std::unique_ptr<icu::Calendar> MakeCalendar(icu::TimeZone* zone) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(
      icu::Calendar::createInstance(zone, icu::Locale("fa_IR@calendar=persian"), status));
  if (U_FAILURE(status) || calendar == nullptr) return nullptr;
  calendar->setLenient(false);
  return calendar;
}

icu::Calendar* UtcCalendar() {
  thread_local std::unique_ptr<icu::Calendar> calendar = MakeCalendar(icu::TimeZone::getGMT()->clone());
  return calendar.get();
}

struct SolarFields {
  int year;
  int month;
  int day;
};

// The solar fields of the instant `millis` as seen in `calendar`'s zone.
std::optional<SolarFields> FieldsAt(icu::Calendar& calendar, double millis) {
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(millis, status);
  SolarFields fields{};
  fields.year = calendar.get(UCAL_EXTENDED_YEAR, status);
  fields.month = calendar.get(UCAL_MONTH, status) + 1;
  fields.day = calendar.get(UCAL_DATE, status);
  if (U_FAILURE(status)) return std::nullopt;
  return fields;
}

// The Unix day of a solar date, or empty when ICU refuses it. No range check on the year.
std::optional<std::int64_t> UnixDayOf(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  icu::Calendar* calendar = UtcCalendar();
  if (calendar == nullptr) return std::nullopt;
  calendar->clear();
  calendar->set(UCAL_EXTENDED_YEAR, year);
  calendar->set(UCAL_MONTH, month - 1);
  calendar->set(UCAL_DATE, day);
  UErrorCode status = U_ZERO_ERROR;
  const UDate millis = calendar->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(millis / kMillisPerDay));
}

bool YearSupported(int year) { return year >= kMinSolarYear && year <= kMaxSolarYear; }

struct DayRange {
  std::int64_t first;
  std::int64_t last;
};

// The Unix days of 1 Farvardin of the first and the last day of the last supported year.
const DayRange& SupportedDays() {
  static const DayRange range = [] {
    const auto first = UnixDayOf(kMinSolarYear, 1, 1);
    const auto next = UnixDayOf(kMaxSolarYear + 1, 1, 1);
    if (!first || !next) return DayRange{1, 0};  // ICU unusable: nothing is in range.
    return DayRange{*first, *next - 1};
  }();
  return range;
}

}  // namespace

SolarDate::SolarDate() : unixDay_(0), year_(1348), month_(10), day_(11) {}

std::optional<SolarDate> SolarDate::FromSolar(int year, int month, int day) {
  if (!YearSupported(year)) return std::nullopt;
  const auto unixDay = UnixDayOf(year, month, day);
  if (!unixDay) return std::nullopt;
  return SolarDate(*unixDay, year, month, day);
}

std::optional<SolarDate> SolarDate::FromGregorian(int year, int month, int day) {
  namespace ch = std::chrono;
  // chrono stores month and day in a byte, so range-check before converting.
  if (year < -32767 || year > 32767 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const ch::year_month_day date{ch::year{year}, ch::month{static_cast<unsigned>(month)},
                                ch::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return FromUnixDay(ch::sys_days{date}.time_since_epoch().count());
}

std::optional<SolarDate> SolarDate::FromUnixSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  if (seconds % 86400 < 0) --days;  // floor, so the second before 1970 is on 1969-12-31
  return FromUnixDay(days);
}

std::optional<SolarDate> SolarDate::FromUnixDay(std::int64_t days) {
  const DayRange& range = SupportedDays();
  if (days < range.first || days > range.last) return std::nullopt;
  icu::Calendar* calendar = UtcCalendar();
  if (calendar == nullptr) return std::nullopt;
  const auto fields = FieldsAt(*calendar, static_cast<double>(days) * kMillisPerDay);
  if (!fields) return std::nullopt;
  return SolarDate(days, fields->year, fields->month, fields->day);
}

SolarDate SolarDate::Today() {
  const auto nowMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  std::optional<SolarDate> today;
  if (auto local = MakeCalendar(icu::TimeZone::createDefault())) {
    if (const auto fields = FieldsAt(*local, static_cast<double>(nowMillis))) {
      today = FromSolar(fields->year, fields->month, fields->day);
    }
  }
  if (!today) today = FromUnixSeconds(nowMillis / 1000);  // no usable local zone: the UTC day
  return today.value_or(SolarDate());
}

GregorianDate SolarDate::ToGregorian() const {
  namespace ch = std::chrono;
  const ch::year_month_day date{ch::sys_days{ch::days{unixDay_}}};
  return GregorianDate{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<SolarDate> SolarDate::AddDays(std::int64_t days) const {
  // The supported range is a few million days wide, so anything larger is out of it (and must not overflow).
  constexpr std::int64_t kFarOut = std::int64_t{1} << 40;
  if (days > kFarOut || days < -kFarOut) return std::nullopt;
  return FromUnixDay(unixDay_ + days);
}

bool IsSolarLeapYear(int year) { return SolarDate::FromSolar(year, 12, 30).has_value(); }

int DaysInSolarMonth(int year, int month) {
  if (!YearSupported(year) || month < 1 || month > 12) return 0;
  icu::Calendar* calendar = UtcCalendar();
  if (calendar == nullptr) return 0;
  calendar->clear();
  calendar->set(UCAL_EXTENDED_YEAR, year);
  calendar->set(UCAL_MONTH, month - 1);
  calendar->set(UCAL_DATE, 1);
  UErrorCode status = U_ZERO_ERROR;
  const int days = calendar->getActualMaximum(UCAL_DATE, status);
  return U_FAILURE(status) ? 0 : days;
}

}  // namespace platform
