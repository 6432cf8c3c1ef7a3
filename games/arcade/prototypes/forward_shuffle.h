#pragma once
// The prototypes' shuffle: a forward pass, for i from 0 to count - 1 entry i is swapped with entry j, j an integer
// drawn from [i, count) (upper bound excluded). Further lists of the same length get the same swaps, so entries
// that belong together stay together. Lists of other lengths are the caller's fault: only the indexes all lists
// have are swapped.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace prototypes {

template <typename First, typename... Rest>
void ForwardShuffle(std::vector<First>& first, std::vector<Rest>&... rest) {
  std::size_t count = first.size();
  ((count = std::min(count, rest.size())), ...);
  const int n = static_cast<int>(count);
  for (int i = 0; i < n; ++i) {
    const auto a = static_cast<std::size_t>(i);
    const auto b = static_cast<std::size_t>(engine::Random::Range(i, n));
    std::swap(first[a], first[b]);
    (std::swap(rest[a], rest[b]), ...);
  }
}

}  // namespace prototypes
