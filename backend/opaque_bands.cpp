/*
 * Grows each row's opaque run outwards from the middle column, then lets AddBandRow merge it with
 * the band above when both edges match.
 */
#include "backend/opaque_bands.h"

namespace backend {

void FindOpaqueBands(const std::vector<std::uint32_t>& pixels, int width, int height, std::size_t mostBands,
                     std::vector<OpaqueBand>& bands) {
  bands.clear();
  if (width <= 0 || height <= 0) return;
  const int middle = width / 2;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const auto opaque = [&](int x) { return (row[x] >> 24) == 255; };
    // A row whose middle pixel is not opaque stays at left == right == middle, so neighbouring
    // rows like it share one band.
    int left = middle;
    int right = middle;
    if (opaque(middle)) {
      while (left > 0 && opaque(left - 1)) --left;
      right = middle + 1;
      while (right < width && opaque(right)) ++right;
    }
    // AddBandRow has already emptied the list here, so no partial result is returned.
    if (!AddBandRow(bands, y, left, right, mostBands)) return;
  }
}

bool AddBandRow(std::vector<OpaqueBand>& bands, int y, int left, int right, std::size_t mostBands) {
  if (!bands.empty() && bands.back().left == left && bands.back().right == right) {
    ++bands.back().height;
    return true;
  }
  if (bands.size() == mostBands) {
    bands.clear();
    return false;
  }
  bands.push_back({y, 1, left, right});
  return true;
}

}  // namespace backend
