#pragma once
// A level part that records what a game asks of it (the games find it on their own object as IPartialLevel).

#include "engine/behaviour.h"
#include "gamekit/level/level_protocol.h"

#include <vector>

namespace numbers_test {

class PartStub : public engine::Behaviour, public Game::Asset::IPartialLevel {
  ENGINE_COMPONENT(PartStub, engine::Behaviour)

 public:
  void StartPartialGame(engine::Ref<Game::Controller::IassetReference>, int, LevelAssetPtr) override {}
  void Reset() override {}
  void InitAfterAsset() override { ++preloads; }
  void EndLevel(LevelResultPtr result) override { results.push_back(std::move(result)); }
  void EndLevel(bool) override {}

  int preloads = 0;
  std::vector<LevelResultPtr> results;
};

}  // namespace numbers_test
