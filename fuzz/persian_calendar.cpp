// The Persian calendar conversions on any numbers: every date that converts must convert back to itself, from the
// solar and the Gregorian side, by day number, by seconds and by adding days.
// Input: eight little-endian 64-bit numbers (missing bytes read as 0).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "platform/persian_calendar.h"

namespace {

int64_t Number(const uint8_t* data, size_t size, size_t index) {
  uint8_t bytes[8] = {};
  if (index * 8 < size) std::memcpy(bytes, data + index * 8, std::min<size_t>(8, size - index * 8));
  int64_t value;
  std::memcpy(&value, bytes, 8);
  return value;
}

// Small numbers often, so that real dates come up: the low bits of a number chosen by its top bit.
int SmallOrAny(int64_t value, int range) {
  return value < 0 ? static_cast<int>(value % 100000) : static_cast<int>(value % range);
}

void CheckDate(const platform::SolarDate& date) {
  const auto solar = platform::SolarDate::FromSolar(date.Year(), date.Month(), date.Day());
  if (!solar || *solar != date) fuzz::Fail("a date does not convert back from its solar form");
  const platform::GregorianDate g = date.ToGregorian();
  const auto gregorian = platform::SolarDate::FromGregorian(g.year, g.month, g.day);
  if (!gregorian || *gregorian != date) fuzz::Fail("a date does not convert back from its Gregorian form");
  const auto byDay = platform::SolarDate::FromUnixDay(date.UnixDay());
  if (!byDay || *byDay != date) fuzz::Fail("a date does not convert back from its day number");
  const auto bySeconds = platform::SolarDate::FromUnixSeconds(date.UnixSeconds() + 86399);
  if (!bySeconds || *bySeconds != date) fuzz::Fail("the last second of a day is not that day");
  if (date.Day() < 1 || date.Day() > platform::DaysInSolarMonth(date.Year(), date.Month())) {
    fuzz::Fail("a day outside its month");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int64_t n[8] = {Number(data, size, 0), Number(data, size, 1), Number(data, size, 2), Number(data, size, 3),
                        Number(data, size, 4), Number(data, size, 5), Number(data, size, 6), Number(data, size, 7)};
  const int year = SmallOrAny(n[0], 10001);
  const int month = SmallOrAny(n[1], 14);
  const int day = SmallOrAny(n[2], 33);
  (void)platform::IsSolarLeapYear(year);
  (void)platform::DaysInSolarMonth(year, month);
  for (const auto& date : {platform::SolarDate::FromSolar(year, month, day),
                           platform::SolarDate::FromGregorian(year, month, day),
                           platform::SolarDate::FromUnixSeconds(n[3]), platform::SolarDate::FromUnixDay(n[4]),
                           platform::SolarDate::FromUnixDay(n[4] % 4000000)}) {
    if (!date) continue;
    CheckDate(*date);
    if (const auto later = date->AddDays(n[5])) CheckDate(*later);
    if (const auto near = date->AddDays(n[6] % 100000)) {
      CheckDate(*near);
      if (near->UnixDay() - date->UnixDay() != n[6] % 100000) fuzz::Fail("adding days moved by another count");
    }
  }
  return 0;
}
