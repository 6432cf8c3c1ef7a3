#include "tools/games_scene/course_catalogue.h"

#include <cstddef>

#include "tools/games_scene/game_packages.h"

namespace games_scene {

namespace {

int Count(const LevelsData::Names& names) { return static_cast<int>(names.size()); }

}  // namespace

std::vector<TermShape> LiteratureShape(const LevelsData& names) {
  return {{Count(names.itemNamesLiterature), Count(names.levelsNameiterature_termLetters), kTermLetters,
           names.levelsNameiterature_termLetters},
          {Count(names.itemNamesLiterature), Count(names.levelsNameiterature_termWords), kTermWords,
           names.levelsNameiterature_termWords}};
}

std::vector<TermShape> MathematicsShape(const LevelsData& names) {
  return {{Count(names.itemNamesMathematics_numbers), Count(names.levelsNameMathematics_termNumbers), kTermNumbers,
           names.levelsNameMathematics_termNumbers},
          {Count(names.itemNamesMathematics_numbers), Count(names.levelsNameMathematics_termSum), kTermSums,
           names.levelsNameMathematics_termSum},
          {Count(names.itemNamesMathematics_Shapes), Count(names.levelsNameMathematics_termShape), kTermShapes,
           names.levelsNameMathematics_termShape}};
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

std::string SamplePackageFor(int flatPosition) {
  return flatPosition % 2 == 0 ? kSampleDragKey : kSampleOnePartKey;
}

Json TermAssetsJson(const std::vector<TermShape>& terms) {
  Json termAssets = Json::array();
  for (const TermShape& term : terms) {
    Json items = Json::array();
    for (int item = 0; item < term.items; ++item) {
      Json levels = Json::array();
      for (int level = 0; level < term.levelsPerItem; ++level) {
        const auto index = static_cast<std::size_t>(level);
        const auto game =
            index < term.levelNames.size() ? GamePackageFor(term.term, term.levelNames[index]) : std::nullopt;
        const std::string key = game ? *game : SamplePackageFor(item * term.levelsPerItem + level);
        levels.push_back(Json{{"assetReferences", Key(key)},
                              {"levelName", std::to_string(item)}});
      }
      items.push_back(Json{{"levelAssets", std::move(levels)}});
    }
    termAssets.push_back(Json{{"itemAssets", std::move(items)}});
  }
  return termAssets;
}

}  // namespace games_scene
