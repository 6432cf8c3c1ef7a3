#pragma once
// The content of the tray build-the-letter game ("AlphabetPuzzle"): its asset table, the level (the five tray
// themes, the hint hand, the star burst and the rainbow under the game object) and one letter content per letter
// of the alphabet term (an outline of 2 to 4 pieces and as many coloured parts).

#include "tools/letters_package/reader_packages.h"

#include <string>

namespace letters_package {

inline constexpr const char* kBuildLetterAssetsKey = "levels/letters/build-letter-assets";
inline constexpr const char* kBuildLetterKey = "levels/letters/build-letter";
inline constexpr int kLetterCount = 32;

std::string LetterContentKey(int index);
int PartCountOf(int index);

Json BuildLetterAssetsPackage();
Json BuildLetterPackage();
Json LetterContentPackage(int index);

}  // namespace letters_package
