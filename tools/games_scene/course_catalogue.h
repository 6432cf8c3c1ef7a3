#pragma once
// The catalogue trees of the Games scene's two course components, shaped by the name tables of LevelsData: one
// term per term name, as many items as the term's item-name table and as many levels per item as its level-name
// table. Every level names its content package and carries `levelName` = the item's number within its term
// (decimal, from 0).
//
// A level whose game has a package (game_packages.h) plays it; every other level plays one of the two sample
// packages, alternating along the term's list order (flat position f = item x levels per item + level): even
// positions the two-part sample, odd positions the one-part sample.

#include <string>
#include <vector>

#include "levels/levels_data.h"
#include "tools/games_scene/scene_json.h"

namespace games_scene {

inline constexpr const char* kSampleDragKey = "levels/sample-drag";
inline constexpr const char* kSampleDragPart2Key = "levels/sample-drag-part2";
inline constexpr const char* kSampleOnePartKey = "levels/sample-one-part";

struct TermShape {
  int items = 0;
  int levelsPerItem = 0;
  std::string term;                     // the term's name in the game table (game_packages.h)
  std::vector<std::string> levelNames;  // the term's level names, one per level of an item
};

// Literature: letters (itemNamesLiterature x levelsNameiterature_termLetters), words (itemNamesLiterature x
// levelsNameiterature_termWords).
std::vector<TermShape> LiteratureShape(const LevelsData& names);
// Mathematics: numbers (itemNamesMathematics_numbers x termNumbers), sums (the same items x termSum), shapes
// (itemNamesMathematics_Shapes x termShape).
std::vector<TermShape> MathematicsShape(const LevelsData& names);

// The level-list row where each term begins: the rows of a term are ceil(items x levels / 2), one after another.
std::vector<int> TermFirstRows(const std::vector<TermShape>& terms);

// The package a level at flat position `flatPosition` of its term plays (see above).
std::string SamplePackageFor(int flatPosition);

// The `termAssets` value of a course component: TermAsset records with their ItemAsset and LevelAsset records.
Json TermAssetsJson(const std::vector<TermShape>& terms);

}  // namespace games_scene
