/*
 * Judges whether two hand angles show a wanted time. A time text is split at its colon and its
 * parts are parsed; the hour then has to fit a sector of the face and the minutes a tolerance
 * band, and both must hold. The two public checks share these helpers and differ in number type
 * and in what a text without a colon means. Nothing is stored between calls.
 */
#include "games/numbers/clock/clock_time_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace clocks {
namespace {

// Returns a view into the caller's characters, not a copy, so that text must outlive the result.
std::string_view TrimSpaces(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  // std::from_chars accepts a minus sign but no leading plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must consume the whole piece: "7a" stops early and is refused, and so is a number too
  // large for T.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also reads "inf" and "nan" as floating-point values; neither is a usable time.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

bool MinutesRight(float minuteAngle, float wantedMinutes, float tolerance) {
  return IsBetween(minuteAngle / 6.0f, wantedMinutes - tolerance, wantedMinutes + tolerance);
}

// Twelve and zero on the first sector, eleven on the last.
bool NamedHourRight(float hour, float hourAngle) {
  if ((hour == 0.0f || hour == 12.0f) && IsBetween(hourAngle, 0.0f, 30.0f)) return true;
  return hour == 11.0f && IsBetween(hourAngle, 330.0f, 359.0f);
}

// The hand between mark h and mark h + 1; no such marks (h below 0 or from 12 on) answers false.
bool SectorRight(long long hour, float hourAngle) {
  // Hour 12 has no mark after it, so it can only be accepted by NamedHourRight.
  if (hour < 0 || hour + 1 >= static_cast<long long>(kHourMarks.size())) return false;
  return IsBetween(hourAngle, kHourMarks[static_cast<std::size_t>(hour)],
                   kHourMarks[static_cast<std::size_t>(hour + 1)]);
}

}  // namespace

bool IsBetween(float testValue, float bound1, float bound2) {
  return std::min(bound1, bound2) <= testValue && testValue <= std::max(bound1, bound2);
}

float ClosestInList(std::span<const float> list, float number) {
  if (list.empty()) return number;
  float best = list.front();
  for (float entry : list) {
    if (std::fabs(entry - number) <= std::fabs(best - number)) best = entry;
  }
  return best;
}

std::optional<TimeTextParts> SplitTimeText(std::string_view text) {
  text = TrimSpaces(text);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(colon + 1);
  // A third piece is cut off: "7:30:15" gives "7" and "30". Without a second colon, find returns
  // npos and substr keeps everything.
  rest = rest.substr(0, rest.find(':'));
  return TimeTextParts{TrimSpaces(text.substr(0, colon)), TrimSpaces(rest)};
}

bool CheckTimeTextExact(std::string_view timeText, float minuteAngle, float hourAngle, float wrongMinutes) {
  const auto parts = SplitTimeText(timeText);
  if (!parts) return false;
  const auto hours = ParseWhole<int>(parts->hours);
  const auto minutes = ParseWhole<int>(parts->minutes);
  if (!hours || !minutes) return false;
  // For "3:30" with angles 180 and 105, the hour hand lies in [90, 120] and 180 / 6 gives exactly
  // 30 minutes.
  const bool hourRight = NamedHourRight(static_cast<float>(*hours), hourAngle) || SectorRight(*hours, hourAngle);
  return hourRight && MinutesRight(minuteAngle, static_cast<float>(*minutes), wrongMinutes);
}

bool CheckTimeWithDisplay(std::string_view timeText, std::optional<ClockTime> displayed, float minuteAngle,
                          float hourAngle, int wrongMinutes) {
  ClockTime wanted;
  if (const auto parts = SplitTimeText(timeText)) {
    const auto hours = ParseWhole<float>(parts->hours);
    const auto minutes = ParseWhole<float>(parts->minutes);
    // A text that has a colon but unreadable parts fails here; it doesn't fall back on the
    // display.
    if (!hours || !minutes) return false;
    wanted = {*hours, *minutes};
  } else if (displayed) {
    wanted = *displayed;
  } else {
    return false;
  }
  // Bounds the hour before the cast below, since converting a float outside the range of long long
  // is undefined behaviour.
  if (std::fabs(wanted.hours) > 1.0e6f) return false;
  const bool hourRight = NamedHourRight(wanted.hours, hourAngle) ||
                         SectorRight(static_cast<long long>(std::trunc(wanted.hours)), hourAngle);
  return hourRight && MinutesRight(minuteAngle, wanted.minutes, static_cast<float>(wrongMinutes));
}

}  // namespace clocks
