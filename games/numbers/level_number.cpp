/*
 * Turns a level name into its game number by a strict whole-text parse, and reduces an integer to
 * its leading digit.
 */
#include "games/numbers/level_number.h"

#include <charconv>
#include <cstdlib>

namespace numbers {

std::optional<int> LevelNumber(const std::string& levelName) {
  int parsed = 0;
  const char* begin = levelName.data();
  const char* end = begin + levelName.size();
  const auto [last, error] = std::from_chars(begin, end, parsed);
  // For "12a" from_chars succeeds but stops at the a, so last differs from end.
  if (error != std::errc() || last != end || levelName.empty()) return std::nullopt;
  if (parsed < kLowestNumber - 1 || parsed > kHighestNumber - 1) return std::nullopt;
  return parsed + 1;
}

int FirstDigit(int value) {
  int v = std::abs(value);
  while (v >= 10) v /= 10;
  return v;
}

}  // namespace numbers
