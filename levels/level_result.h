#pragma once
// The outcome a game hands back at the end of its level part. A new record holds 0, false, no level and None.
// Games fill mistakeCount and levelAsset as a rule and isComplete where their design says so; the framework keeps,
// stores and sends nothing of it, and a part may end with no result at all.
//
// Described as a record, so a game that keeps its result in a field shows it in the driver's `dump` and
// `expect field` (starsTaken, isComplete, mistakeCount, levelAsset, courses, termes).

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

  static void Describe(engine::RecordBuilder<LevelResult>& r) {
    r.Field("starsTaken", &LevelResult::starsTaken)
        .Field("isComplete", &LevelResult::isComplete)
        .Field("mistakeCount", &LevelResult::mistakeCount)
        .Field("levelAsset", &LevelResult::levelAsset)
        .Field("courses", &LevelResult::courses)
        .Field("termes", &LevelResult::termes);
  }
};
