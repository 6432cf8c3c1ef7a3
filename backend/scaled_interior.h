#pragma once
// The one-colour middles of a picture's rows (a card's inside, within its border and rounded corners, even where
// it darkens from top to bottom), and where a nearest-scaled copy of the picture shows them: each copy row and
// column takes the source pixel SDL's 16.16 stepping gives (backend/nearest_scale.h). A faded copy drawn over one
// known colour is then, in each such band, one blended colour: an opaque fill, and only the rest of the copy
// needs blending (backend/frame_renderer.h).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace backend {

// One row's middle: the run [left, right) of the opaque colour of its centre pixel through the centre column
// (left == right == 0: none, the centre pixel is not opaque), and the columns [inkLeft, inkRight) outside which
// every pixel is clear (0, 0: all of them; a clear pixel blended changes nothing).
struct RowMiddle {
  int left, right;
  std::uint32_t colour;
  int inkLeft, inkRight;
};

// Bands of a copy's rows with one colour in one run of columns, and no ink outside [inkLeft, inkRight).
struct MiddleBand {
  int y, height;
  int left, right;  // [left, right); left == right == 0: none
  std::uint32_t colour;
  int inkLeft, inkRight;
};

// ScaledMiddles' last answer for one picture, kept while it is drawn at that size.
struct ScaledMiddleBands {
  int width = 0;
  int height = 0;
  bool found = false;
  std::vector<MiddleBand> bands;
  std::uint64_t stamp = 0;  // which answer this is: the finder gives each a new number (0: none yet)
};

// The middles of the rows of `pixels` (`width` x `height`, alpha in the top byte).
void FindRowMiddles(const std::vector<std::uint32_t>& pixels, int width, int height, std::vector<RowMiddle>& rows);

// Bands covering all `height` rows of a copy of a picture `sourceWidth` wide, whose row middles are `rows`,
// scaled to `width` x `height`, each with a run of columns whose every pixel the copy takes from the middle of a
// row of `colour`, and the columns outside which it takes only clear pixels. Neighbouring rows of one colour share
// a band, with the middle they have in common and the ink of both, while that changes either row's by at most
// `slack` columns; false, the bands cleared, past `mostBands`.
bool ScaledMiddles(const std::vector<RowMiddle>& rows, int sourceWidth, int width, int height, int slack,
                   std::size_t mostBands, std::vector<MiddleBand>& bands);

}  // namespace backend
