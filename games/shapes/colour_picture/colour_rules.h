#pragma once
// The pure rules of the colour-the-picture game: which picture group a level plays, and what a tap on a piece
// does. No world needed; the components feed them their state.

#include <optional>

#include "engine/fields.h"

namespace colour_picture {

// Which index table a level's number goes through (ShapesColorGameInstancer::Mode): the letters' or the numbers'.
enum class Mode { Alphabet = 0, Adad = 1 };
ENGINE_ENUM_NAMES(Mode, {Mode::Alphabet, "Alphabet"}, {Mode::Adad, "Adad"})

// The group number of level `termIndex` under `mode`, or nothing when the table has no group for it:
//
// | termIndex | Alphabet            | Adad     |
// | 0 .. 24   | termIndex / 5       | the same |
// | 25        | 5                   | 4        |
// | 26, 27    | draw(5, 7): 5 or 6  | none     |
// | 28 .. 31  | 6                   | none     |
// | other     | none                | none     |
//
// `draw(min, max)` returns an integer in [min, max); it is called only for 26 and 27 under Alphabet. A mode
// outside the two values has no group.
template <class Draw>
std::optional<int> PictureGroup(Mode mode, int termIndex, Draw&& draw) {
  if (mode != Mode::Alphabet && mode != Mode::Adad) return std::nullopt;
  if (termIndex >= 0 && termIndex <= 24) return termIndex / 5;
  if (termIndex == 25) return mode == Mode::Alphabet ? 5 : 4;
  if (mode != Mode::Alphabet) return std::nullopt;
  if (termIndex == 26 || termIndex == 27) return draw(5, 7);
  if (termIndex >= 28 && termIndex <= 31) return 6;
  return std::nullopt;
}

// Pictures of a group that are ever drawn: the first five.
inline constexpr int kPicturesDrawn = 5;

// What a tap on a piece does.
enum class PieceTap {
  Ignored,  // no pencil selected, or input held by the press that already acted: not a mistake
  Mistake,  // the piece wants another colour, or it is coloured already
  Colour,   // the right pencil on an uncoloured piece
};

// `selectedIndex` is the selected pencil's record index (nothing when no pencil is selected).
PieceTap JudgePieceTap(std::optional<int> selectedIndex, bool ignoreInput, int pieceColour, bool pieceIsColoured);

}  // namespace colour_picture
