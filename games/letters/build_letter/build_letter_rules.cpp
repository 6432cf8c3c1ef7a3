/*
 * Stateless helpers for choosing a theme and a clip; the letter limits are tested in ascending
 * order, so each test needs only its upper bound.
 */
#include "games/letters/build_letter/build_letter_rules.h"

#include "engine/random.h"

namespace build_letter {

std::optional<int> TrayThemeOf(int letterNumber) {
  if (letterNumber < 0 || letterNumber > 31) return std::nullopt;
  if (letterNumber <= 7) return 0;
  if (letterNumber <= 13) return 1;
  if (letterNumber <= 18) return 2;
  if (letterNumber <= 24) return 3;
  return 4;
}

int SpokenClipIndex(int count) { return count > 1 ? engine::Random::Range(0, count - 1) : 0; }

}  // namespace build_letter
