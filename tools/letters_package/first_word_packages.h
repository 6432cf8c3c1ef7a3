#pragma once
// The content of the first-word card games: the level (its first part, nine picture cards and nine places) and
// its two further parts (four chained cards onto their own targets; six stages of picking the asked card), with
// the shared pictures in their own asset package. Every card and box has a 2D collider, so the drag base and the
// pointer can pick it.

#include "tools/letters_package/reader_packages.h"

namespace letters_package {

inline constexpr const char* kFirstWordAssetsKey = "levels/letters/first-word-assets";
inline constexpr const char* kFirstWordKey = "levels/letters/first-word";
inline constexpr const char* kFirstWordPart2Key = "levels/letters/first-word-part2";
inline constexpr const char* kFirstWordPart3Key = "levels/letters/first-word-part3";

Json FirstWordAssetsPackage();
Json FirstWordPackage();
Json FirstWordPart2Package();
Json FirstWordPart3Package();

}  // namespace letters_package
