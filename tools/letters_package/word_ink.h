#pragma once
// Where one letter of a word stands in the word's text picture: the word laid out as the asset step draws it
// (joined, right to left, in the letter font), its ink box, and the ink box of the glyph that letter is drawn with.
// The balloon game's board cuts the word's picture there into the letter the child brings and the rest.

#include <optional>
#include <string>

namespace letters_package {

struct WordInk {
  // The whole word's ink and its letter's, in font pixels: x to the right, y up from the baseline.
  double left = 0, right = 0, bottom = 0, top = 0;
  double letterLeft = 0, letterRight = 0;
};

// `letter` is the letter's place among the word's code points (0: its first). Nothing when the font cannot be
// read, the word has no such letter or the letter or the word has no ink.
std::optional<WordInk> MeasureWordInk(const std::string& word, int letter = 0);

// The same cut of a text picture drawn into a `width` x `height` box as the asset step fits it (ink box centred,
// aspect kept, a margin for the rim): the x, in pixels from the box's left, where the word's ink at font x `x`
// lands.
double InkToPictureX(const WordInk& ink, double x, int width, int height);

}  // namespace letters_package
