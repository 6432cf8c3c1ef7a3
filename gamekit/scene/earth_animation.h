#pragma once
// EarthAnimation: a slow, endless texture scroll on its object's sprite renderer.
//
// - Start (first frame): takes the SpriteRenderer on its own object.
// - Update (every frame): adds (0.05 x Time::deltaTime, 0) to that renderer's material textureOffset. The
//   material is shared, so every renderer holding it scrolls too; a renderer without a material gets its own
//   default one on the first step.
// Missing pieces: without a sprite renderer (or once it is removed) the step does nothing.
//
// No designer fields, no entry points by name.

#include "engine/behaviour.h"
#include "engine/rendering/sprite_renderer.h"

class EarthAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(EarthAnimation, engine::Behaviour)

 public:
  static constexpr float kScrollSpeed = 0.05f;  // texture units per second, along x

  engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};
