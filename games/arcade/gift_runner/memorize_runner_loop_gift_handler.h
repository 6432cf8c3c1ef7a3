#pragma once
// Memorize_RunnerLoop_GiftHandler: on or under each gift of the gift-box runner; designer data only. WordPos is
// the slot that holds the item; Particle an effect shown while the gift waits. The gift itself has an animator
// with the bool "IsOpen".

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/transform.h"

class Memorize_RunnerLoop_GiftHandler : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_RunnerLoop_GiftHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_RunnerLoop_GiftHandler>& t) {
    t.Field("WordPos", &Memorize_RunnerLoop_GiftHandler::WordPos);
    t.Field("Particle", &Memorize_RunnerLoop_GiftHandler::Particle);
  }

  engine::Ref<engine::Transform> WordPos;
  engine::Ref<engine::GameObject> Particle;
};
