#pragma once
// The outcome a game hands back at the end of its level part. A new record holds 0, false, no level and None.
// Games fill mistakeCount and levelAsset as a rule and isComplete where their design says so; the framework keeps,
// stores and sends nothing of it, and a part may end with no result at all.

#include "engine/fields.h"
#include "levels/level_asset.h"
#include "levels/level_enums.h"

#include <memory>

struct LevelResult {
  int starsTaken = 0;
  bool isComplete = false;
  int mistakeCount = 0;
  std::shared_ptr<LevelAsset> levelAsset;  // the level played: the shared catalogue record, not a copy
  Courses courses = Courses::None;
  Termes termes = Termes::None;

  // Fields shown by the driver's dump and expect field: starsTaken, isComplete, mistakeCount, levelAsset.
  static void Describe(engine::RecordBuilder<LevelResult>& r);
};
