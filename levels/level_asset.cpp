/*
 * Turns a mistake count into one to three stars, choosing the limits by the level's hardship band.
 */
#include "levels/level_asset.h"

#include "levels/game_manager.h"

namespace {

// With limits 2 and 5, 2 mistakes give 3 stars, 4 give 2 and 5 give 1. The lower limit is
// inclusive, the upper one is not.
int StarsWithin(const HardshiplevelValue& limits, int mistake) {
  if (mistake <= limits.hardshipValueMin) return 3;
  if (mistake < limits.hardshipValueMax) return 2;
  return 1;
}

}  // namespace

int LevelAsset::GetStar(int mistake, const AppConfig& config) const {
  switch (hardshiplevel) {
    case Hardshiplevel::A: return StarsWithin(config.hardshipTypeA, mistake);
    case Hardshiplevel::B: return StarsWithin(config.hardshipTypeB, mistake);
    case Hardshiplevel::C: return StarsWithin(config.hardshipTypeC, mistake);
    case Hardshiplevel::None: break;
  }
  return mistake <= 0 ? 3 : 1;
}

int LevelAsset::GetStar(int /*minMistake*/, int /*MaxMistake*/, int mistake) const {
  const GameManager* manager = GameManager::Instance();
  // The chosen configuration is a temporary that lasts until the inner call returns.
  return GetStar(mistake, manager != nullptr ? manager->appConfig : AppConfig());
}

void LevelAsset::Describe(engine::RecordBuilder<LevelAsset>& r) {
  r.Field("assetReferences", &LevelAsset::assetReferences)
      .Field("levelName", &LevelAsset::levelName)
      .Field("hardshiplevel", &LevelAsset::hardshiplevel);
}
