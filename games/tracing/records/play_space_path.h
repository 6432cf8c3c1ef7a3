#pragma once
// PlaySpacePath: a play space of the letter journey with alternative decorations. Update_PlaySpace hides every
// holder and shows one, drawn uniformly (engine::Random); an empty list shows nothing.
//
// Designer fields: info (set by the game), objectHolders.
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "games/tracing/records/trace_infos.h"

class PlaySpacePath : public engine::Behaviour {
  ENGINE_COMPONENT(PlaySpacePath, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<PlaySpacePath>& t);
  void Update_PlaySpace();

  engine::Ref<TraceInfos> info;
  std::vector<engine::Ref<engine::GameObject>> objectHolders;
};
