#pragma once
// Text rules shared by the letter games: splitting on blanks, trimming, 16-bit lengths and units, and the
// culture-aware prefix test. Pure functions of their arguments; safe from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace letters {

// The text split on the blank character (U+0020) only. Empty parts stay: "a  b" gives "a", "", "b"; "" gives one
// empty part.
std::vector<std::string> SplitOnBlanks(std::string_view text);

// The text without white space (Unicode White_Space) at either end.
std::string TrimWhiteSpace(std::string_view text);

// The number of 16-bit units of the text (a character outside the basic plane counts two).
int Utf16Length(std::string_view text);

// One entry per 16-bit unit of the text, in order. A unit of the basic plane is its own character; each half of a
// character outside it has no UTF-8 form of its own and is written as U+FFFD, so such a character gives two entries.
std::vector<std::string> SplitIntoUtf16Units(std::string_view text);

// Whether `text` starts with `prefix` by the collation of the Persian locale (ICU, default strength): characters
// the collation ignores (the zero-width non-joiner among them) take no part, letters compare as the locale
// orders them. An empty prefix starts every text.
bool StartsWithUnderCulture(std::string_view text, std::string_view prefix);

}  // namespace letters
