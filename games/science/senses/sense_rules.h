#pragma once
// The pair the senses lab shows: two entries of different kinds, each drawn in [0, count - 1) (the last entry is
// never drawn); the second is drawn again while its kind matches the first, at most kMaxPairDraws times in all,
// and the last draw is kept.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace science::senses {

inline constexpr int kMaxPairDraws = 100;

// `draw(n)` returns an integer in [0, n). Needs at least two kinds.
std::pair<int, int> DrawPair(const std::vector<std::string>& kinds, const std::function<int(int)>& draw);

}  // namespace science::senses
