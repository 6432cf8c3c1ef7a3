#pragma once
// The unfinished friction lab: a ball pushed once along a ground of edge segments toward a flag.
//
// Dividur_FrictionLearning_Ball (on the ball, with a Rigidbody2D and a 2D collider): 0.1 s after it starts it gets
// one impulse of (5, 0); when it meets the holder's FlagCollider in a trigger contact, its own collider becomes a
// trigger for good and "Detect Ball" goes to the engine's log.
// Dividur_FrictionLeraning_Ground (on the ground's edge colliders): when created it sorts its edges into the flag
// edge and the end edge (friction_rules.h) and disables every other edge (the last of those stays in startedge).
// Dividur_FrictionLeraning_OnHandler: the holder; it takes the main camera at start. DesignGameGround() does
// nothing. It has no level protocol.
//
// Designer fields: the ball's dividur_FrictionLeraning_OnHandler; the holder's FlagCollider, groundSprite,
// flagSprite, ball, groundCollider.
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"

#include <vector>

class Dividur_FrictionLeraning_OnHandler : public engine::Behaviour {
  ENGINE_COMPONENT(Dividur_FrictionLeraning_OnHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Dividur_FrictionLeraning_OnHandler>& t);

  void DesignGameGround() {}

  engine::Ref<engine::PolygonCollider2D> FlagCollider;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SpriteRenderer> groundSprite;
  engine::Ref<engine::SpriteRenderer> flagSprite;
  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::PolygonCollider2D> groundCollider;

 protected:
  void Start() override { cam = engine::Ref<engine::Camera>(engine::Camera::main()); }
};

class Dividur_FrictionLearning_Ball : public engine::Behaviour {
  ENGINE_COMPONENT(Dividur_FrictionLearning_Ball, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Dividur_FrictionLearning_Ball>& t);

  void ImpulseBall();

  engine::Ref<Dividur_FrictionLeraning_OnHandler> dividur_FrictionLeraning_OnHandler;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class Dividur_FrictionLeraning_Ground : public engine::Behaviour {
  ENGINE_COMPONENT(Dividur_FrictionLeraning_Ground, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Dividur_FrictionLeraning_Ground>& /*t*/) {}

  std::vector<engine::Ref<engine::EdgeCollider2D>> edgeColliders;
  engine::Ref<engine::EdgeCollider2D> startedge;
  engine::Ref<engine::EdgeCollider2D> endedge;
  engine::Ref<engine::EdgeCollider2D> flagedge;

 protected:
  void Awake() override;
};
