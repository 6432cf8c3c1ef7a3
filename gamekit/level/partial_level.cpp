/*
 * Connects a part's game component to the owner that runs the part. StartPartialGame resolves the
 * game and records the owner and id, and EndLevel later reports back with them. Preloading and the
 * stay-visible mark go to the live Levels instance instead of the stored owner.
 */
#include "gamekit/level/partial_level.h"

#include "engine/log.h"
#include "gamekit/level/destroy_asset.h"
#include "gamekit/level/part_sequencer.h"

#include <utility>

namespace Game::Asset {

void PartialLevel::Describe(engine::TypeBuilder<PartialLevel>& t) {
  t.Field("mono", &PartialLevel::mono);
  t.Method("InitAfterAsset", &PartialLevel::InitAfterAsset);
  t.Method("EndLevel", static_cast<void (PartialLevel::*)(bool)>(&PartialLevel::EndLevel));
  t.Method("Reset", &PartialLevel::Reset);
}

void PartialLevel::StartPartialGame(engine::Ref<Game::Controller::IassetReference> owner, int id,
                                    LevelAssetPtr data) {
  // The cast yields null both for an unset mono and for a component of another type, so one branch
  // covers both.
  auto* game = dynamic_cast<IGameHandler*>(mono.Get());
  if (game == nullptr) {
    engine::Debug::LogError("PartialLevel on '" + gameObject().name() +
                            "': its game component is missing or does not implement IGameHandler");
    return;
  }
  handler = engine::Ref<IGameHandler>(game);
  if (GetComponent<DestroyAsset>() == nullptr) gameObject().AddComponent<DestroyAsset>();
  // Stored before the game gets control, because a game that ends inside InitLevel or StartGame
  // already needs both in EndLevel.
  partilLevelControler = std::move(owner);
  PartilId = id;
  game->InitLevel(std::move(data));
  game->StartGame();
}

void PartialLevel::InitAfterAsset() {
  if (Levels* sequencer = Levels::Instance()) sequencer->InitAfterAsset();
}

void PartialLevel::EndLevel(LevelResultPtr resul) {
  Game::Controller::IassetReference* owner = partilLevelControler.Get();
  if (owner == nullptr) {
    engine::Debug::LogWarning("PartialLevel on '" + gameObject().name() + "' ended without a live owner");
    return;
  }
  owner->EndLevel(PartilId, std::move(resul));
}

void PartialLevel::EndLevel(bool /*isActive*/) {
  // The mark must come first: the sequencer reads it while handling the end.
  if (Levels* sequencer = Levels::Instance()) sequencer->KeepPartVisible(PartilId);
  EndLevel(LevelResultPtr());
}

}  // namespace Game::Asset
