#pragma once
// The one-colour middle of a picture: the rows around its centre pixel whose run of that pixel's opaque colour
// goes through the centre column, as bands of rows with the same run (a panel's plain inside, within its border
// and rounded corners). A kept picture drawn opaque leaves those parts of the frame one known colour
// (backend/flat_areas.h), so what is drawn over them can be kept as a layer (backend/draw_list.h).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/opaque_bands.h"

namespace backend {

struct FlatInterior {
  std::vector<OpaqueBand> bands;  // top down; none when the centre pixel is not opaque or the bands are too many
  std::uint32_t colour = 0;       // ARGB8888
};

// `pixels`: ARGB8888, `width` x `height`, alpha in the top byte.
void FindFlatInterior(const std::vector<std::uint32_t>& pixels, int width, int height, std::size_t mostBands,
                      FlatInterior& interior);

}  // namespace backend
