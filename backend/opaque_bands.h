#pragma once
// The wholly opaque parts of a picture as bands of rows: in each band every row has the same opaque run through
// the picture's middle column. A stretched panel with rounded corners is a few bands at the corners and one
// tall band between them; its opaque runs are copied without blending (the pixels blending would give) and only
// the corners and edges are blended.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace backend {

struct OpaqueBand {
  int y, height;     // rows
  int left, right;   // the opaque run, [left, right); empty (left == right) where the middle pixel is not opaque
};

// The bands of `pixels` (ARGB8888, `width` x `height`, alpha in the top byte), top down, covering every row;
// empty when there are more than `mostBands`.
void FindOpaqueBands(const std::vector<std::uint32_t>& pixels, int width, int height, std::size_t mostBands,
                     std::vector<OpaqueBand>& bands);

// Row `y` with the run [left, right) added below the bands (it joins the last band when that has the same run);
// false, the bands cleared, when that would make more than `mostBands`.
bool AddBandRow(std::vector<OpaqueBand>& bands, int y, int left, int right, std::size_t mostBands);

}  // namespace backend
