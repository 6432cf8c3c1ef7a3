/*
 * Registers four members of the result with the record builder, pairing a name with each.
 */
#include "levels/level_result.h"

void LevelResult::Describe(engine::RecordBuilder<LevelResult>& r) {
  r.Field("starsTaken", &LevelResult::starsTaken)
      .Field("isComplete", &LevelResult::isComplete)
      .Field("mistakeCount", &LevelResult::mistakeCount)
      .Field("levelAsset", &LevelResult::levelAsset);
}
