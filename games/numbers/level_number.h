#pragma once
// The number a number game plays: the level's levelName read as a whole decimal number, plus 1. The games are
// built for 1 .. 100 (level names "0" .. "99"); anything else (not a number, trailing text, out of range) has no
// number, and the game ends its part without a result after one log line.
//
// FirstDigit(v): the first character of v's decimal text as a digit (7 for 7, 1 for 12 and 100, 0 for 0).

#include <optional>
#include <string>

namespace numbers {

inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 100;

std::optional<int> LevelNumber(const std::string& levelName);
int FirstDigit(int value);

}  // namespace numbers
