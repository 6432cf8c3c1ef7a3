/*
 * Stateless rules for the bubble game, which pick the shape, list the contents allowed next and
 * work out the liquid's height.
 */
#include "games/shapes/bubbles/bubble_rules.h"

#include <array>
#include <cstddef>

namespace shape_bubbles {

std::optional<int> TargetForLevel(int levelNumber) {
  // Square, rectangle, triangle, circle, rhombus, pentagon, hexagon, star, heart, semicircle.
  constexpr std::array<int, kShapeCount> kTargets{5, 7, 6, 1, 4, 2, 0, 9, 3, 8};
  if (levelNumber < 0 || levelNumber >= kShapeCount) return std::nullopt;
  return kTargets[static_cast<std::size_t>(levelNumber)];
}

void SpawnCandidates(const std::vector<int>& contentShapes, int target, bool targetInFlight, std::vector<int>& out) {
  out.clear();
  for (std::size_t i = 0; i < contentShapes.size(); ++i) {
    // For contents {5, 7, 5} and target 5 this lists 0 and 2, or only 1 while a target is in
    // flight.
    if ((contentShapes[i] == target) != targetInFlight) out.push_back(static_cast<int>(i));
  }
}

float LiquidTarget(float startHeight, float lowest, float highest, float needed, float pops) {
  // From 0 to 10 with 5 needed, two pops add 4.
  const float step = needed > 0.0f ? (highest - lowest) / needed : 0.0f;
  return startHeight + pops * step;
}

}  // namespace shape_bubbles
