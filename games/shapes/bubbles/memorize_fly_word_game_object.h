#pragma once
// Memorize_FlyWordGame_Object: one bubble of the pool. While rising it moves up at `velocity`; it counts as in the
// view from the frame its collider meets the camera's view volume, and once its sprite no longer meets the view it
// goes back to the pool (under the game's StartBloobTransform, where it left), whole again and without collider.
// A press switches its collider off, pops it (the effect child in DestroySpriteColor, the bubble itself
// transparent; it goes on rising unseen) and tells the game whether it was the level's shape.
//
// Fields: memorize_FlyWordGame_OnHandler (designer), BloobIndex, IsStartGoing, IsInArea, velocity,
// DestroySpriteColor. Entry points: DistroyBloob, CheckIfClickedTrue.

#include "engine/behaviour.h"
#include "engine/math/color.h"

class Memorize_FlyWordGame_OnHandler;

class Memorize_FlyWordGame_Object : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_FlyWordGame_Object, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_FlyWordGame_Object>& t);

  void DistroyBloob();
  void CheckIfClickedTrue();
  // Back to the pool, whole, without collider.
  void ReturnToPool();

  engine::Ref<Memorize_FlyWordGame_OnHandler> memorize_FlyWordGame_OnHandler;
  int BloobIndex = 0;
  bool IsStartGoing = false;
  bool IsInArea = false;
  float velocity = 0.0f;
  engine::Color DestroySpriteColor = engine::Color::white;

 protected:
  void Update() override;
  void OnMouseDown() override;
};
