#pragma once
// The content of the number games, as JSON for the package format (docs/content-format.md): the numeral and
// silhouette templates with every designer list the Number and NumberShadow components read, the shared asset
// table (the Persian digits and their outlines, eyes, attachments and effects as pictures, a serious and a funny
// clip saying every number 1 .. 100, the animator controllers with "Move" and "Change") and the two level parts of
// "EndlessNumber".
//
// A numeral template ("Number") holds its digit holder ("Digits"); each digit template has the body sprite, the
// eye holder (closed and open slots 0 .. 8) and the attachment holder (nine kind groups of nine slots). Asset names
// are written with `assetPrefix` before them: "" inside the asset package itself, its key and "/" elsewhere.

#include <string>

#include <nlohmann/json.hpp>

namespace numbers_package {

using Json = nlohmann::ordered_json;

inline constexpr const char* kNumeralsKey = "levels/numbers/numerals";
inline constexpr const char* kPart1Key = "levels/numbers/endless-number";
inline constexpr const char* kPart2Key = "levels/numbers/endless-number-part2";
inline constexpr int kClipCount = 100;

// The shared asset table.
Json NumeralAssets();
// The templates of the numeral ("Number", id "numberTemplate") and of its silhouette ("NumberShadow", id
// "shadowTemplate") with all their parts.
Json NumeralPrefabs(const std::string& assetPrefix);

// Whole package documents.
Json NumeralsPackage();
Json SkipCountPackage();
Json NumberBondPackage();

}  // namespace numbers_package
