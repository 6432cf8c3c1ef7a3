#pragma once
// Rules the two pets games share, as plain functions.
// - CalculatePets(n): [packs of ten, single pets] for the floor of n: tens and ones of n, except that a whole
//   number of tens shows one pack less and ten singles (10 -> [0, 10], 20 -> [1, 10], 25 -> [2, 5]).
// - FirstCountedNumber(n): the first floor of a level of number n, max(1, n - 4).
// - AllButLastIndex(count): a uniform index in 0 .. count - 2 (the last entry of a clip list is never picked; a
//   one-entry list gives 0). -1 for an empty list.
// - Reshuffle(list): for i from 0 on, swaps item i with a uniform pick of i .. count - 1.
#include <array>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace pets {

std::array<int, 2> CalculatePets(int number);
int FirstCountedNumber(int number);
int AllButLastIndex(int count);

template <typename T>
void Reshuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = engine::Random::Range(i, count);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

}  // namespace pets
