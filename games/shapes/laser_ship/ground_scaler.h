#pragma once
// GroundScaler: on the ground sprite of the laser-ship game. At Start it sets the local scale of its grandparent
// (the parent of its parent) to its own local scale x (2 x the main camera's orthographic size x aspect / the
// width of its sprite's bounds), so the ground spans the view's width. No grandparent, no sprite (or one of zero
// width) or no main camera: nothing changes (logged).
//
// Designer fields: spriteRenderer (its own, taken at Start when empty).

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/rendering/sprite_renderer.h"

class GroundScaler : public engine::Behaviour {
  ENGINE_COMPONENT(GroundScaler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<GroundScaler>& t);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  void Start() override;
};
