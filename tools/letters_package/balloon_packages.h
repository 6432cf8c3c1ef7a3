#pragma once
// The content of the balloon-letter game ("WordBloob"): its asset table, the level (four balloons under their
// holders, the animal with its aiming part and arrow, the board with its word slot, the firing spot, the hint
// hand and the effects) and, for every letter of the alphabet term, the letter's template and three words.

#include "tools/letters_package/reader_packages.h"

#include <string>

namespace letters_package {

inline constexpr const char* kBalloonAssetsKey = "levels/letters/balloon-assets";
inline constexpr const char* kBalloonKey = "levels/letters/balloon";
inline constexpr int kBalloonWordsPerLetter = 3;

std::string BalloonLetterKey(int letter);
std::string BalloonWordKey(int letter, int word);

Json BalloonAssetsPackage();
Json BalloonPackage();
Json BalloonLetterPackage(int letter);
Json BalloonWordPackage(int letter, int word);

}  // namespace letters_package
