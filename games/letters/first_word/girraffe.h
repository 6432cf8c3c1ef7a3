#pragma once
// Girraffe: a prop of the first-word scenes; a press on its collider sets the trigger "Right" on girraffeAnime.
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/rendering/animator.h"

class Girraffe : public engine::Behaviour {
  ENGINE_COMPONENT(Girraffe, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Girraffe>& t);

  engine::Ref<engine::Animator> girraffeAnime;

 protected:
  void OnMouseDown() override;
};
