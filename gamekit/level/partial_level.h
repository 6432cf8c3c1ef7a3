#pragma once
// Game::Asset::PartialLevel: the component on the object of one level part, beside the part's game component.
//
// StartPartialGame(owner, id, data): takes the designer-set `mono` as the game (it must implement IGameHandler;
// anything else is a content error: logged, and the part does not start), adds a DestroyAsset to its object when
// there is none, keeps the owner and id, then calls InitLevel(data) and StartGame() on the game.
// EndLevel(result) hands the result (may be null) to the owner: owner.EndLevel(PartilId, result).
// EndLevel(bool) marks the part to stay visible after it ends (the sequencer's isActiveParts[PartilId + 1] = true,
// whatever the argument says), then ends it with no result.
// InitAfterAsset() asks the live sequencer to preload the part after the one loaded last. Reset() does nothing.
// An owner that is gone when the part ends is skipped (logged).
//
// Designer fields: mono (the game component). Entry points by name: InitAfterAsset, EndLevel (bool), Reset.

#include "engine/behaviour.h"
#include "gamekit/level/level_protocol.h"

namespace Game::Asset {

class PartialLevel : public engine::Behaviour, public IPartialLevel {
  ENGINE_COMPONENT(PartialLevel, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<PartialLevel>& t);

  void StartPartialGame(engine::Ref<Game::Controller::IassetReference> partilLevelControler, int PartilId,
                        LevelAssetPtr data) override;
  void Reset() override {}
  void InitAfterAsset() override;
  void EndLevel(LevelResultPtr resul) override;
  void EndLevel(bool isActive) override;

  engine::Ref<Game::Controller::IassetReference> partilLevelControler;
  engine::Ref<engine::Component> mono;  // designer-set: the part's game component
  engine::Ref<IGameHandler> handler;    // mono seen as the game, from StartPartialGame on
  int PartilId = -1;                    // -1 for the first part, 0..n-1 for the further ones
};

}  // namespace Game::Asset
