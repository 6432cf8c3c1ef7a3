#pragma once
// The two time checks of the clock scene, as plain functions. Both judge a minute-hand and an hour-hand clock
// angle (degrees clockwise from 12: 6 per minute on the minute hand, 30 per hour on the hour hand) against a
// wanted time; they differ on purpose, and each component keeps its own:
// - CheckTimeTextExact (Memrize_ClockGame_Time_Check): the wanted time is always the "H:M" text, both parts
//   whole decimal numbers; a text without a colon, or with parts that are no numbers, answers false; the
//   tolerance is a float.
// - CheckTimeWithDisplay (Memorize_Digital_Clock): the "H:M" parts are decimal numbers (the hour is truncated
//   to pick its sector); a text without a colon falls back on the time the display shows; the tolerance is a
//   whole number of minutes.
// Shared by both: the minutes shown are the minute angle / 6, right within [M - tolerance, M + tolerance] with
// no wrap at the hour; the hour marks 0, 30, ..., 330, 359; the hour is right for 0 or 12 in [0, 30], for 11 in
// [330, 359], and for h in 0 .. 11 between mark h and mark h + 1 (so a hand on a mark counts for both hours).
// Neither check ever fails outward: any failure answers false.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace clocks {

// The thirteen hour marks of the face, in clock degrees (the last is 359, not 360).
inline constexpr std::array<float, 13> kHourMarks{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 359};

struct ClockTime {
  float hours = 0.0f;
  float minutes = 0.0f;
};

// testValue between the two bounds, both ends included, in either order of the bounds.
bool IsBetween(float testValue, float bound1, float bound2);

// The entry of `list` nearest to `number`; on a tie the later entry wins. An empty list gives `number`.
float ClosestInList(std::span<const float> list, float number);

// The text's first two pieces split at ':', each trimmed of spaces; nullopt when there is no ':'.
struct TimeTextParts {
  std::string_view hours;
  std::string_view minutes;
};
std::optional<TimeTextParts> SplitTimeText(std::string_view text);

bool CheckTimeTextExact(std::string_view timeText, float minuteAngle, float hourAngle, float wrongMinutes);
bool CheckTimeWithDisplay(std::string_view timeText, std::optional<ClockTime> displayed, float minuteAngle,
                          float hourAngle, int wrongMinutes);

}  // namespace clocks
