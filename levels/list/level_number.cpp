/*
 * Parses a whole string as an int without throwing.
 */
#include "levels/list/level_number.h"

#include <charconv>
#include <system_error>

std::optional<int> ParseLevelNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12a" yields 12 but leaves ptr at 'a', so it is refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
