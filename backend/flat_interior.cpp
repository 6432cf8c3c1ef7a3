/*
 * Grows a region of one opaque colour from the picture's centre pixel, first along the centre
 * column and then sideways in the rows that gave, passing the runs to AddBandRow.
 */
#include "backend/flat_interior.h"

namespace backend {

void FindFlatInterior(const std::vector<std::uint32_t>& pixels, int width, int height, std::size_t mostBands,
                      FlatInterior& interior) {
  interior.bands.clear();
  interior.colour = 0;
  // Tested after the clearing, so a refused picture leaves no earlier result behind.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  const int cx = width / 2;
  const int cy = height / 2;
  const auto row = [&](int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
  const std::uint32_t colour = row(cy)[cx];
  if ((colour >> 24) != 255) return;
  int top = cy;
  while (top > 0 && row(top - 1)[cx] == colour) --top;
  int bottom = cy + 1;
  while (bottom < height && row(bottom)[cx] == colour) ++bottom;
  // bottom is exclusive, and these rows hold the colour at cx, so a run is at least one pixel
  // wide.
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* r = row(y);
    int left = cx;
    while (left > 0 && r[left - 1] == colour) --left;
    int right = cx + 1;
    while (right < width && r[right] == colour) ++right;
    if (!AddBandRow(interior.bands, y, left, right, mostBands)) return;
  }
  interior.colour = colour;
}

}  // namespace backend
