#pragma once
// disableBehaviours: on the root of every letter template of the letter journey and every dragonfly step
// template. disable_importants() destroys each listed behaviour (missing entries are skipped), so the tracing
// components of a finished letter stop answering the controller's look-ups.
//
// Designer fields: shouldDisable.
#include <vector>

#include "engine/behaviour.h"

class disableBehaviours : public engine::Behaviour {
  ENGINE_COMPONENT(disableBehaviours, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<disableBehaviours>& t);
  void disable_importants();

  std::vector<engine::Ref<engine::Behaviour>> shouldDisable;
};
