/*
 * Brings the signed-in child's progress into the Literature tree and passes the tree to the level
 * controller when the course is opened. The tree is shared state: the progress copy and the reset
 * write to its records in place, and the JSON export reads them. The same choice of name tables
 * serves both the copy and the export, which keeps names and positions in step.
 */
#include "gamekit/course/literature_terms.h"

#include "gamekit/course/course_progress.h"
#include "gamekit/level/level_controler.h"
#include "levels/game_manager.h"
#include "platform/json.h"

#include <cstddef>
#include <string>

namespace {

// Returns pointers into `names`, which must outlive the result. Term 0 and later terms differ only
// in their level names.
CourseNameTables LiteratureTables(const LevelsData& names, int term) {
  return {&names.itemNamesLiterature,
          term == 0 ? &names.levelsNameiterature_termLetters : &names.levelsNameiterature_termWords};
}

}  // namespace

void LiteratureTerms::Describe(engine::TypeBuilder<LiteratureTerms>& t) {
  t.Field("uiClassroom", &LiteratureTerms::uiClassroom);
  t.Field("uiTerm", &LiteratureTerms::uiTerm);
  t.Field("uiLevel", &LiteratureTerms::uiLevel);
  t.Field("Name", &LiteratureTerms::Name);
  t.Field("termAssets", &LiteratureTerms::termAssets);
  t.Method("OnclickLiteratureCourse", &LiteratureTerms::OnclickLiteratureCourse);
  t.Method("SetDataValue", &LiteratureTerms::SetDataValue);
  t.Method("SetDefultValue", &LiteratureTerms::SetDefultValue);
  t.Method("GetAssetJasonObject", &LiteratureTerms::GetAssetJasonObject);
  t.Method("MakeList", &LiteratureTerms::MakeList);
}

void LiteratureTerms::OnclickLiteratureCourse() {
  // Has to come before the tree is handed over, so that the controller receives the updated
  // progress.
  SetDataValue();
  if (auto* controller = Game::Controller::LevelControler::Instance()) {
    controller->StartScroolUi(termAssets, CourseName::Literature);
  }
}

void LiteratureTerms::SetDataValue() {
  const GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  const Data::User::Course* course = FirstChildCourse(manager->userdata, 0);
  if (course == nullptr) return;
  const LevelsData& names = manager->levelsData;
  // Capturing by reference is enough because the function is called only while the copy runs.
  CopyCourseProgress(*course, termAssets, [&names](int term) { return LiteratureTables(names, term); });
}

void LiteratureTerms::SetDefultValue() {
  for (const auto& term : termAssets) {
    if (term == nullptr) continue;
    for (const auto& item : term->itemAssets) {
      if (item == nullptr) continue;
      for (const auto& level : item->levelAssets) {
        if (level == nullptr) continue;
        // Only these two values are reset; hardshiplevel and the asset reference keep what they
        // had.
        level->isPlayed = false;
        level->StarCount = 0;
      }
    }
  }
}

void LiteratureTerms::GetAssetJasonObject() {
  // A default-built table set is used instead of the manager's, so the export needs no game
  // manager. It must stay alive for the whole loop, since the tables point into it.
  const LevelsData names;
  platform::Json terms = platform::Json::array();
  for (std::size_t t = 0; t < termAssets.size() && t < names.termNameLiterature.size(); ++t) {
    const CourseNameTables tables = LiteratureTables(names, static_cast<int>(t));
    platform::Json items = platform::Json::array();
    // A missing term is left out rather than written as an empty entry, so later terms move up in
    // the array and are told apart by "n", not by position.
    if (termAssets[t] == nullptr) continue;
    const auto& itemAssets = termAssets[t]->itemAssets;
    for (std::size_t i = 0; i < itemAssets.size() && i < tables.itemNames->size(); ++i) {
      if (itemAssets[i] == nullptr) continue;
      platform::Json levels = platform::Json::array();
      const auto& levelAssets = itemAssets[i]->levelAssets;
      // Stops at the shorter list: 4 levels against 12 names write 4 entries, and levels beyond
      // the last name are not written.
      for (std::size_t k = 0; k < levelAssets.size() && k < tables.levelNames->size(); ++k) {
        if (levelAssets[k] == nullptr) continue;
        levels.push_back({{"n", (*tables.levelNames)[k]}, {"p", levelAssets[k]->isPlayed},
                          {"s", levelAssets[k]->StarCount}});
      }
      items.push_back({{"n", (*tables.itemNames)[i]}, {"levels", std::move(levels)}});
    }
    terms.push_back({{"n", names.termNameLiterature[t]}, {"items", std::move(items)}});
  }
  // Replaces the earlier text, unlike MakeList, which appends to its own.
  tempdata = terms.dump();
}

void LiteratureTerms::MakeList() {
  static constexpr std::string_view kClone = "(Clone)";
  for (std::string& entry : Name) {
    // Searches from the start after each removal, so a mark formed by joining the remains goes
    // too: "(Cl(Clone)one)" becomes "(Clone)" and then an empty string.
    for (std::size_t at = entry.find(kClone); at != std::string::npos; at = entry.find(kClone)) {
      entry.erase(at, kClone.size());
    }
    temp += "\"" + entry + "\",\n";
  }
}
