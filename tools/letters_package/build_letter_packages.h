#pragma once
// The content of the build-the-letter games: their asset table, the tray level ("AlphabetPuzzle": the five tray
// themes, the hint hand, the star burst and the rainbow under the game object), the crab level (the board, four
// crabs with their bubbles and stops, the same hint hand and effects) and one letter content per letter of the
// alphabet term (the letter's outline with one piece per part behind the parts cut from its glyph: letter_parts.h),
// which both levels list.

#include "tools/letters_package/reader_packages.h"

#include <string>

namespace letters_package {

inline constexpr const char* kBuildLetterAssetsKey = "levels/letters/build-letter-assets";
inline constexpr const char* kBuildLetterKey = "levels/letters/build-letter";
inline constexpr const char* kBuildLetterCrabKey = "levels/letters/build-letter-crab";
inline constexpr int kLetterCount = 32;

std::string LetterContentKey(int index);

Json BuildLetterAssetsPackage();
Json BuildLetterPackage();
Json BuildLetterCrabPackage();
Json LetterContentPackage(int index);

}  // namespace letters_package
