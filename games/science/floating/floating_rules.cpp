/*
 * Plain arithmetic for copy order, sorting steps and splash time, with no engine objects.
 */
#include "games/science/floating/floating_rules.h"

#include <cmath>

namespace science::floating {

std::vector<int> TrayCopyOrder(int templateCount, int copies) {
  std::vector<int> order;
  if (templateCount < 2) return order;
  int index = 0;
  for (int k = 0; k < copies; ++k) {
    // With 4 templates the order is 0, 1, 2, 0, 1, 2; with 2, each copy uses template 0.
    const int taken = index == templateCount - 1 ? 0 : index;
    order.push_back(taken);
    index = taken + 1;
  }
  return order;
}

int DropLowering(bool droppedBefore) { return droppedBefore ? kPickRaise : kRowRaise + kPickRaise; }

float SplashLifetime(float velocity) { return std::fabs(velocity) * 0.07f + 0.93f + 0.3f; }

}  // namespace science::floating
