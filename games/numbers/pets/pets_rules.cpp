/*
 * Works out pet counts, the first floor to count and random clip picks for the pets games.
 */
#include "games/numbers/pets/pets_rules.h"

#include <algorithm>

namespace pets {

std::array<int, 2> CalculatePets(int number) {
  const int tens = number / 10;
  const int ones = number % 10;
  if (ones == 0 && tens > 0) return {tens - 1, 10};
  return {tens, ones};
}

int FirstCountedNumber(int number) { return std::max(1, number - 4); }

int AllButLastIndex(int count) {
  if (count <= 0) return -1;
  if (count == 1) return 0;
  // The upper bound is excluded: five clips give 0 to 3.
  return engine::Random::Range(0, count - 1);
}

}  // namespace pets
