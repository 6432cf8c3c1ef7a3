/*
 * Prepares the Mathematics tree when the course is opened: progress is copied in, two shared
 * content references are spread over whole terms, and the controller receives the result. The
 * first two steps write to the tree's shared records in place and touch different fields, so
 * neither undoes the other. Both must be finished before the handover.
 */
#include "gamekit/course/mathematics_terms_class.h"

#include "gamekit/course/course_progress.h"
#include "gamekit/level/level_controler.h"
#include "levels/game_manager.h"

#include <cstddef>

namespace {

// Gives level `levelIndex` of every item of term `termIndex` the reference; missing slots are skipped.
void ShareLevel(const std::vector<std::shared_ptr<TermAsset>>& tree, std::size_t termIndex, std::size_t levelIndex,
                const engine::ContentReference& reference) {
  if (termIndex >= tree.size() || tree[termIndex] == nullptr) return;
  for (const auto& item : tree[termIndex]->itemAssets) {
    // Level indexes count from 0, so index 3 needs at least four levels; an item with three is
    // skipped.
    if (item == nullptr || levelIndex >= item->levelAssets.size()) continue;
    if (const auto& level = item->levelAssets[levelIndex]) level->assetReferences = reference;
  }
}

}  // namespace

void MathematicsTermsClass::Describe(engine::TypeBuilder<MathematicsTermsClass>& t) {
  t.Field("numbersSharedLevel", &MathematicsTermsClass::numbersSharedLevel);
  t.Field("shapesSharedLevel", &MathematicsTermsClass::shapesSharedLevel);
  t.Field("uiClassroom", &MathematicsTermsClass::uiClassroom);
  t.Field("termAssets", &MathematicsTermsClass::termAssets);
  t.Method("OnclickMathematicsCourse", &MathematicsTermsClass::OnclickMathematicsCourse);
  t.Method("SetDataValue", &MathematicsTermsClass::SetDataValue);
}

void MathematicsTermsClass::OnclickMathematicsCourse() {
  SetDataValue();
  // Runs even when no progress could be copied, so the shared levels get their reference without a
  // signed-in child.
  ShareLevel(termAssets, 0, 3, numbersSharedLevel);
  ShareLevel(termAssets, 2, 1, shapesSharedLevel);
  if (auto* controller = Game::Controller::LevelControler::Instance()) {
    controller->StartScroolUi(termAssets, CourseName::Mathematics);
  }
}

void MathematicsTermsClass::SetDataValue() {
  const GameManager* manager = GameManager::Instance();
  // Leaving early keeps whatever progress the tree already holds.
  if (manager == nullptr) return;
  const Data::User::Course* course = FirstChildCourse(manager->userdata, 1);
  if (course == nullptr) return;
  const LevelsData& names = manager->levelsData;
  CopyCourseProgress(*course, termAssets, [&names](int term) -> CourseNameTables {
    // Terms 0 and 1 use the same item names, so an item found at position 4 lands in slot 4 of
    // either term; only the level names differ.
    if (term == 0) return {&names.itemNamesMathematics_numbers, &names.levelsNameMathematics_termNumbers};
    if (term == 1) return {&names.itemNamesMathematics_numbers, &names.levelsNameMathematics_termSum};
    // Also answers for any term after 2, which has an effect only if the tree has a slot there.
    return {&names.itemNamesMathematics_Shapes, &names.levelsNameMathematics_termShape};
  });
}
