/*
 * Makes the oar quiz's random choices, answering null or nullopt when there is nothing to draw
 * from.
 */
#include "games/tracing/river/oar_rules.h"

#include <algorithm>
#include <cstddef>

#include "engine/random.h"

namespace oars {

engine::AudioClipRef WrongClip(const std::vector<engine::AudioClipRef>& all,
                               const std::vector<engine::AudioClipRef>& excluded) {
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != nullptr && std::find(excluded.begin(), excluded.end(), all[i]) == excluded.end()) others.push_back(i);
  }
  if (others.empty()) return nullptr;
  return all[others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))]];
}

std::optional<int> RightOarIndex(int oarCount) {
  if (oarCount <= 0) return std::nullopt;
  // Range excludes 3, so the draw is 0, 1 or 2; with two oars a 2 becomes 1, and with five only
  // the first three can be right.
  return std::min(engine::Random::Range(0, 3), oarCount - 1);
}

}  // namespace oars
