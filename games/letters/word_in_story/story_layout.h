#pragma once
// The layout table of the word-in-story board: the font size of a text and the minimum width of a word label.
// Pure rules, tested without a world.

#include <string_view>

namespace word_in_story {

enum class BoardText { Scene, Sentence };

// Label font size for a text of `partCount` blank-separated parts on a camera of `aspect` (width / height): a
// scene uses aspect x 24 from 121 parts on and aspect x 30 below that; the sentence aspect x 35; rounded to the
// nearest integer, halves to the even one.
int FontSizeFor(BoardText kind, float aspect, int partCount);

// Minimum width of a label showing `part`: 80 when the part, trimmed, has at most 2 characters (16-bit units),
// otherwise 120.
float MinimumWidthFor(std::string_view part);

}  // namespace word_in_story
