#pragma once
// The layout of the third first-word part's stages: stage n (1..6) shows boxes 0 .. n - 1 at scale s, box i at
// place i (z 0). Stage 1 sets the world position, the others local positions.
//
//   n   s     places
//   1   1.8   (2.12, -0.35)
//   2   1.6   (3.7, -0.6), (-3.7, 1.9)
//   3   1.4   (2.2, -2), (2.2, 1.8), (-2.2, 1.8)
//   4   1.4   (0.7, -2), (5, -2), (3, 2), (-1.3, 2)
//   5   1.4   (0.7, -2.3), (5, -2.3), (5, 1.6), (0.7, 1.6), (-3.6, 2.18)
//   6   1.2   (1.5, -2.4), (5, -2.4), (5, 1.5), (1.5, 1.5), (-2, 1.5), (-5.5, 1.5)

#include "engine/math/vector3.h"

#include <vector>

namespace first_word {

struct StageLayout {
  float scale = 1.0f;
  std::vector<engine::Vector3> places;
};

// Stage n's layout; an empty one outside 1..6.
StageLayout StageOf(int n);

}  // namespace first_word
