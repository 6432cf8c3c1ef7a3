/*
 * Scans edge data once and returns the index of the chosen edge, or -1 when none qualifies.
 */
#include "games/science/friction/friction_rules.h"

#include <cstddef>

namespace science::friction {

int FlagEdgeIndex(const std::vector<int>& pointCounts) {
  int flag = -1;
  bool haveCount = false;
  int smallest = 0;
  for (std::size_t i = 0; i < pointCounts.size(); ++i) {
    // The first positive count is only the baseline: {5, 3, 4} gives 1, while {3, 5} gives -1.
    if (!haveCount) {
      if (pointCounts[i] > 0) {
        haveCount = true;
        smallest = pointCounts[i];
      }
      continue;
    }
    if (pointCounts[i] < smallest) {
      smallest = pointCounts[i];
      flag = static_cast<int>(i);
    }
  }
  return flag;
}

int EndEdgeIndex(const std::vector<std::vector<float>>& pointXs) {
  int end = -1;
  float running = 0.0f;
  for (std::size_t i = 0; i < pointXs.size(); ++i) {
    for (float x : pointXs[i]) {
      if (running == 0.0f) {
        running = x;
      } else if (x > running) {
        running = x;
        // A tie keeps the earlier edge: {{1, 4}, {4, 6}, {6}} gives 1.
        end = static_cast<int>(i);
      }
    }
  }
  return end;
}

}  // namespace science::friction
