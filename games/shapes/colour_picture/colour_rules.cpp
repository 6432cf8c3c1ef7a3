/*
 * Judges a tap on a picture piece from plain values.
 */
#include "games/shapes/colour_picture/colour_rules.h"

namespace colour_picture {

PieceTap JudgePieceTap(std::optional<int> selectedIndex, bool ignoreInput, int pieceColour, bool pieceIsColoured) {
  // Must come first: the next test dereferences selectedIndex.
  if (!selectedIndex.has_value() || ignoreInput) return PieceTap::Ignored;
  if (pieceColour != *selectedIndex || pieceIsColoured) return PieceTap::Mistake;
  return PieceTap::Colour;
}

}  // namespace colour_picture
