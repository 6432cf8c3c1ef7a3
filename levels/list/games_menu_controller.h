#pragma once
// GamesMenuController: a marker component of the games menu scene; it has no fields and does nothing.

#include "engine/behaviour.h"

class GamesMenuController : public engine::Behaviour {
  ENGINE_COMPONENT(GamesMenuController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<GamesMenuController>& t);
};
