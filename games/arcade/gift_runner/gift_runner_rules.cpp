/*
 * Pure index arithmetic and draws without stored state; ThemeFor and DrawFalseIndex return
 * nullopt, and AllButLastIndex -1, when no index fits, so callers must rule that out before
 * indexing.
 */
#include "games/arcade/gift_runner/gift_runner_rules.h"

#include "engine/random.h"

#include <array>

namespace gift_runner {

std::optional<int> ThemeFor(Kind kind, int levelIndex) {
  // The last level index of each theme, by kind.
  static constexpr std::array<std::array<int, 4>, 3> kLastOfTheme{{
      {8, 16, 24, 32},  // Alphabet
      {6, 12, 16, 24},  // Number
      {3, 5, 7, 9},     // Shape
  }};
  if (levelIndex < 0) return std::nullopt;
  const auto& lasts = kLastOfTheme[static_cast<std::size_t>(kind)];
  // The first theme whose last index is not below levelIndex wins: Alphabet 9 is past 8 but within
  // 16, so theme 1; 33 gives none.
  for (int theme = 0; theme < 4; ++theme) {
    if (levelIndex <= lasts[static_cast<std::size_t>(theme)]) return theme;
  }
  return std::nullopt;
}

std::optional<int> DrawFalseIndex(int levelIndex, int count) {
  const int candidates = count - 1 - (levelIndex >= 0 && levelIndex < count - 1 ? 1 : 0);
  // Without this exit the redraw loop below would never end: count 2 with level index 0 can only
  // draw 0 again.
  if (candidates < 1) return std::nullopt;
  int index = engine::Random::Range(0, count - 1);
  while (index == levelIndex) index = engine::Random::Range(0, count - 1);
  return index;
}

int DrawWrongRound(int rounds) { return engine::Random::Range(1, rounds); }

int AllButLastIndex(int count) { return count <= 0 ? -1 : engine::Random::Range(0, count - 1); }

}  // namespace gift_runner
