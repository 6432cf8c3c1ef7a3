#pragma once
// MathematicsTermsClass: the Mathematics course component of the "Games" scene. It holds the Mathematics catalogue
// tree (term 0: the 25 numbers with 6 levels each; term 1: the sums with 3 levels per item; term 2: the 10 shapes
// with 10 levels each).
//
// OnclickMathematicsCourse (the course button): copies the first child's server progress (SetDataValue; course
// entry 1; term 0 numbers / termNumbers, term 1 numbers / termSum, later terms shapes / termShape), gives level 3 of
// every number item of term 0 the first shared reference and level 1 of every shape item of term 2 the second
// (missing slots are skipped), then hands the tree to the level controller (StartScroolUi).
//
// Designer fields: numbersSharedLevel, shapesSharedLevel, uiClassroom (not read), termAssets.

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "levels/catalogue_tree.h"

#include <memory>
#include <vector>

class MathematicsTermsClass : public engine::Behaviour {
  ENGINE_COMPONENT(MathematicsTermsClass, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<MathematicsTermsClass>& t);

  void OnclickMathematicsCourse();
  void SetDataValue();

  engine::ContentReference numbersSharedLevel;  // level 3 of every number
  engine::ContentReference shapesSharedLevel;   // level 1 of every shape
  engine::ContentReference uiClassroom;
  std::vector<std::shared_ptr<TermAsset>> termAssets;
};
