#include "tools/games_scene/course_catalogue.h"

namespace games_scene {

namespace {

int Count(const LevelsData::Names& names) { return static_cast<int>(names.size()); }

}  // namespace

std::vector<TermShape> LiteratureShape(const LevelsData& names) {
  return {{Count(names.itemNamesLiterature), Count(names.levelsNameiterature_termLetters),
           &names.levelsNameiterature_termLetters},
          {Count(names.itemNamesLiterature), Count(names.levelsNameiterature_termWords),
           &names.levelsNameiterature_termWords}};
}

std::vector<TermShape> MathematicsShape(const LevelsData& names) {
  return {{Count(names.itemNamesMathematics_numbers), Count(names.levelsNameMathematics_termNumbers),
           &names.levelsNameMathematics_termNumbers},
          {Count(names.itemNamesMathematics_numbers), Count(names.levelsNameMathematics_termSum),
           &names.levelsNameMathematics_termSum},
          {Count(names.itemNamesMathematics_Shapes), Count(names.levelsNameMathematics_termShape),
           &names.levelsNameMathematics_termShape}};
}

std::vector<int> TermFirstRows(const std::vector<TermShape>& terms) {
  std::vector<int> firstRows;
  int row = 0;
  for (const TermShape& term : terms) {
    firstRows.push_back(row);
    row += (term.items * term.levelsPerItem + 1) / 2;
  }
  return firstRows;
}

std::string PackageFor(const std::string& levelName, int flatPosition) {
  for (const GamePackage& game : kGamePackages) {
    if (levelName == game.levelName) return game.key;
  }
  return flatPosition % 2 == 0 ? kSampleDragKey : kSampleOnePartKey;
}

Json TermAssetsJson(const std::vector<TermShape>& terms) {
  Json termAssets = Json::array();
  for (const TermShape& term : terms) {
    Json items = Json::array();
    for (int item = 0; item < term.items; ++item) {
      Json levels = Json::array();
      for (int level = 0; level < term.levelsPerItem; ++level) {
        const bool named = term.levelNames != nullptr && level < Count(*term.levelNames);
        const std::string levelName = named ? (*term.levelNames)[static_cast<std::size_t>(level)] : std::string();
        levels.push_back(Json{{"assetReferences", Key(PackageFor(levelName, item * term.levelsPerItem + level))},
                              {"levelName", std::to_string(item)}});
      }
      items.push_back(Json{{"levelAssets", std::move(levels)}});
    }
    termAssets.push_back(Json{{"itemAssets", std::move(items)}});
  }
  return termAssets;
}

}  // namespace games_scene
