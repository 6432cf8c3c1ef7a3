#pragma once
// The centre line of a glyph's ink: thinning to a one-pixel skeleton and the skeleton walked into pen strokes.
//
// Thin: Zhang-Suen thinning, then one pass that drops the corner pixels of staircases (a pixel whose neighbours stay
// 8-connected without it and that is not an end), so a line's pixels have two neighbours except at ends and forks.
//
// Walk: the skeleton of one connected piece of ink as pixel chains in writing order. A chain starts at the
// unwalked skeleton pixel that is furthest right and up (x - y in pixels), line ends preferred (an end wins over an
// inner pixel when it scores within `endBonus`), and steps to the unwalked neighbour that turns least from its
// heading (the mean of its last steps); it ends where no unwalked neighbour is left, or, for the first chain of a
// `liftAtFirstTurn` walk (a stem drawn on its own), where the least turn is sharper than 60 degrees. Chains
// shorter than `minLength` pixels (the specks a fork leaves) are dropped. So a letter written in one
// sweep gives one chain, from where the pen starts to where it lifts; what the sweep left (a fork's other branch)
// gives further chains.
#include <vector>

#include "tools/tracing_levels/glyph_ink.h"

namespace tracing_levels {

struct Pixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The skeleton of the ink: a bitmap of the same size (1 on the centre line).
std::vector<std::uint8_t> Thin(const GlyphInk& ink);

// The ink's 8-connected pieces, each a list of its pixels, largest first.
std::vector<std::vector<Pixel>> InkPieces(const GlyphInk& ink);

// The chains of the skeleton pixels that lie in `piece` (see above).
struct WalkRule {
  int minLength = 14;
  int endBonus = 60;
  bool liftAtFirstTurn = false;
};
std::vector<std::vector<Pixel>> WalkSkeleton(const std::vector<std::uint8_t>& skeleton, int width, int height,
                                             const std::vector<Pixel>& piece, const WalkRule& rule);

}  // namespace tracing_levels
