/*
 * Draws two indices and redraws the second while their kinds match.
 */
#include "games/science/senses/sense_rules.h"

namespace science::senses {

std::pair<int, int> DrawPair(const std::vector<std::string>& kinds, const std::function<int(int)>& draw) {
  const int range = static_cast<int>(kinds.size()) - 1;
  const int a = draw(range);
  int b = draw(range);
  // Counting starts at 1 for the draw above, leaving at most 99 redraws; if every kind is equal, a
  // matching pair comes back.
  for (int drawn = 1; drawn < kMaxPairDraws && kinds[static_cast<std::size_t>(b)] == kinds[static_cast<std::size_t>(a)];
       ++drawn) {
    b = draw(range);
  }
  return {a, b};
}

}  // namespace science::senses
