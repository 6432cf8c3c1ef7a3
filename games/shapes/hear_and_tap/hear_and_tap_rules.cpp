/*
 * Decides from one random draw whether the own shape is named.
 */
#include "games/shapes/hear_and_tap/hear_and_tap_rules.h"

namespace hear_and_tap {

bool NamesOwnShape(float v) {
  // The cast truncates: 0.125 gives 12, true; 0.5 gives 50, false.
  const int k = static_cast<int>(v * 100.0f);
  return k % 4 == 0;
}

}  // namespace hear_and_tap
