/*
 * Walks the mouths once for a released food and returns the result without changing any state, so
 * the caller applies it.
 */
#include "games/shapes/feed_the_aliens/feed_rules.h"

#include <cmath>

namespace feed_the_aliens {

ReleaseOutcome EvaluateRelease(int foodIndex, engine::Vector2 foodPosition,
                               const std::vector<std::optional<engine::Vector2>>& mouths) {
  ReleaseOutcome out;
  for (std::size_t i = 0; i < mouths.size(); ++i) {
    if (!mouths[i]) continue;
    const float dx = mouths[i]->x - foodPosition.x;
    const float dy = mouths[i]->y - foodPosition.y;
    if (std::sqrt(dx * dx + dy * dy) > kMouthReach) continue;
    if (static_cast<int>(i) == foodIndex) {
      out.eaten = true;
      // With foodIndex 1 and mouths 0, 1 and 2 all in reach, only 0 is reported as wrong.
      return out;
    }
    out.wrongMouths.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace feed_the_aliens
