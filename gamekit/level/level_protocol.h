#pragma once
// The level protocol between the level framework and the games.
//
// - IGameHandler: the game component a level part drives. The framework always calls InitLevel before StartGame.
// - Game::Asset::IPartialLevel: the part component beside it (PartialLevel). Games find it on their own object
//   and end their part through it.
// - Game::Controller::IassetReference: an owner that loads and starts parts or levels by index (the part
//   sequencer `Levels` and the level controller). EndLevel(i, result) says that part or level i has ended;
//   `result` may be null.
//
// The level record is the shared catalogue record (levels/level_asset.h), never a copy. Main thread only.

#include "engine/ref.h"
#include "levels/level_asset.h"
#include "levels/level_result.h"

#include <memory>

using LevelAssetPtr = std::shared_ptr<LevelAsset>;
using LevelResultPtr = std::shared_ptr<LevelResult>;

class IGameHandler {
 public:
  virtual ~IGameHandler() = default;
  virtual void StartGame() = 0;
  virtual void InitLevel(LevelAssetPtr data) = 0;
};

namespace Game::Controller {

class IassetReference {
 public:
  virtual ~IassetReference() = default;
  virtual void Init(int i) = 0;
  virtual void StartGame(int i) = 0;
  virtual void UsePrefab(int i) = 0;
  virtual void Reset() = 0;
  virtual void EndLevel(int i, LevelResultPtr result) = 0;
};

}  // namespace Game::Controller

namespace Game::Asset {

class IPartialLevel {
 public:
  virtual ~IPartialLevel() = default;
  virtual void StartPartialGame(engine::Ref<Game::Controller::IassetReference> partilLevelControler, int PartilId,
                                LevelAssetPtr data) = 0;
  virtual void Reset() = 0;
  virtual void InitAfterAsset() = 0;
  virtual void EndLevel(LevelResultPtr resul) = 0;
  virtual void EndLevel(bool isActive) = 0;
};

}  // namespace Game::Asset
