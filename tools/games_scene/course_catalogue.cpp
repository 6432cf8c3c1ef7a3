/*
 * Turns the name tables into a tree of terms, items and levels, and chooses a content package for
 * each level. The shape functions count items and levels per term, and TermAssetsJson walks those
 * counts and asks PackageFor for each level's package. A level's flat position within its term
 * links the steps: it gives the item number and decides which sample fills in when no game
 * matches.
 */
#include "tools/games_scene/course_catalogue.h"

#include <cstddef>

#include "tools/games_scene/game_packages.h"

namespace games_scene {

namespace {

int Count(const LevelsData::Names& names) { return static_cast<int>(names.size()); }

}  // namespace

std::vector<TermShape> LiteratureShape(const LevelsData& names) {
  return {{Count(names.itemNamesLiterature), Count(names.levelsNameiterature_termLetters), "letters",
           &names.levelsNameiterature_termLetters},
          {Count(names.itemNamesLiterature), Count(names.levelsNameiterature_termWords), "words",
           &names.levelsNameiterature_termWords}};
}

std::vector<TermShape> MathematicsShape(const LevelsData& names) {
  return {{Count(names.itemNamesMathematics_numbers), Count(names.levelsNameMathematics_termNumbers), "numbers",
           &names.levelsNameMathematics_termNumbers},
          {Count(names.itemNamesMathematics_numbers), Count(names.levelsNameMathematics_termSum), "sums",
           &names.levelsNameMathematics_termSum},
          {Count(names.itemNamesMathematics_Shapes), Count(names.levelsNameMathematics_termShape), "shapes",
           &names.levelsNameMathematics_termShape}};
}

std::vector<int> TermFirstRows(const std::vector<TermShape>& terms) {
  std::vector<int> firstRows;
  int row = 0;
  for (const TermShape& term : terms) {
    firstRows.push_back(row);
    // Two levels share a row and an odd one out takes a row of its own: 3 items of 3 levels make 9
    // levels and 5 rows, so the next term begins at row 5.
    row += (term.items * term.levelsPerItem + 1) / 2;
  }
  return firstRows;
}

std::string SamplePackageFor(int flatPosition) {
  return flatPosition % 2 == 0 ? kSampleDragKey : kSampleOnePartKey;
}

std::string PackageFor(const TermShape& term, int level, int flatPosition) {
  if (term.levelNames != nullptr && level >= 0 && level < Count(*term.levelNames)) {
    // Recovers the item from the flat position: with 3 levels per item, position 7 is item 2. The
    // test avoids a division by zero.
    const int item = term.levelsPerItem > 0 ? flatPosition / term.levelsPerItem : 0;
    if (auto game = GamePackageFor((*term.levelNames)[static_cast<std::size_t>(level)], term.term, item)) return *game;
  }
  return SamplePackageFor(flatPosition);
}

Json TermAssetsJson(const std::vector<TermShape>& terms) {
  Json termAssets = Json::array();
  for (const TermShape& term : terms) {
    Json items = Json::array();
    for (int item = 0; item < term.items; ++item) {
      Json levels = Json::array();
      for (int level = 0; level < term.levelsPerItem; ++level) {
        // The position runs on across items, so with an odd number of levels per item the samples
        // keep alternating from one item to the next.
        levels.push_back(Json{{"assetReferences", Key(PackageFor(term, level, item * term.levelsPerItem + level))},
                              {"levelName", std::to_string(item)}});
      }
      items.push_back(Json{{"levelAssets", std::move(levels)}});
    }
    termAssets.push_back(Json{{"itemAssets", std::move(items)}});
  }
  return termAssets;
}

}  // namespace games_scene
