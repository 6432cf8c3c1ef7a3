/*
 * Looks values up by exact or narrow range matches, so a ratio or count that fits nothing gets a
 * fallback value.
 */
#include "games/science/body/human_body_rules.h"

#include <cstddef>

namespace science::body {

int RatioBucket(float r) {
  if (r > 1.77f && r < 1.78f) return 0;
  if (r == 1.5f) return 1;
  if (r == 2.0f) return 2;
  if (r > 2.16f && r < 2.17f) return 3;
  if (r == 1.6f) return 4;
  if (r > 1.33f && r < 1.34f) return 5;
  return -1;
}

engine::Vector3 BodyPoseFor(int partCounter, const std::vector<int>& partcount,
                            const std::vector<engine::Vector3>& poses) {
  const engine::Vector3 none{1, 1, 1};
  if (partcount.empty() || partCounter < partcount.front()) return poses.empty() ? none : poses.front();
  int found = -1;
  for (std::size_t i = 0; i < partcount.size(); ++i) {
    if (partcount[i] == partCounter) found = static_cast<int>(i);
  }
  // The + 1 skips the starting pose: with partcount {3, 7}, a count of 7 finds entry 1 and gives
  // poses[2], which needs three poses.
  if (found < 0 || static_cast<std::size_t>(found) + 1 >= poses.size()) return none;
  return poses[static_cast<std::size_t>(found) + 1];
}

}  // namespace science::body
