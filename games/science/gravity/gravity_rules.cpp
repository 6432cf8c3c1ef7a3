/*
 * Turns a plank angle into a step up or down the angle list, and tests a stop against the goal.
 * Both step functions first snap the angle to its closest entry, then move one index and give -1
 * at the end of the list.
 */
#include "games/science/gravity/gravity_rules.h"

#include <algorithm>
#include <cmath>

namespace science::gravity {

float getClosestInList(const std::vector<float>& list, float number) {
  if (list.empty()) return 0.0f;
  float running = list.front();
  for (std::size_t i = 1; i < list.size(); ++i) {
    // The negated test lets a tie replace the running pick: for 15 in {10, 20} the result is 20.
    // Distances are plain differences and do not wrap at 360.
    if (!(std::fabs(running - number) < std::fabs(list[i] - number))) running = list[i];
  }
  return running;
}

namespace {
int FirstIndexOf(const std::vector<float>& angles, float value) {
  // Exact comparison works because the value was copied from this same list; a repeated angle
  // gives its first index.
  const auto at = std::find(angles.begin(), angles.end(), value);
  return at == angles.end() ? -1 : static_cast<int>(at - angles.begin());
}
}  // namespace

int NextBookIndex(const std::vector<float>& angles, float plankAngle) {
  if (angles.empty()) return -1;
  const int i = FirstIndexOf(angles, getClosestInList(angles, plankAngle)) + 1;
  return i < static_cast<int>(angles.size()) ? i : -1;
}

int PreviousBookIndex(const std::vector<float>& angles, float plankAngle) {
  if (angles.empty()) return -1;
  const int i = FirstIndexOf(angles, getClosestInList(angles, plankAngle));
  return i >= 1 ? i - 1 : -1;
}

bool StopsInGoal(float ballX, float leftMarkerX, float rightMarkerX) {
  return ballX > leftMarkerX && ballX < rightMarkerX;
}

}  // namespace science::gravity
