#pragma once
// AnimationPiecesPart1: the motion of one piece of the first jigsaw. Every frame, in this order: the exit hop
// (while setAnim) covers speedAnim of the remaining distance to anim1Destination (so it depends on the frame
// rate), and the glide (while setAnim2) eases toward Destination's current position, leaving
// kGlideLeftAfterASecond of the distance after one second at any frame rate; each stops when it arrives (within
// 1e-5). A glide lasts 1 s and ends with the piece on its target, unless a drag stopped it before.
//
// SetAnimEnterScene(Des): glide to Des; the piece's routines stop; the glide ends after 1 s ("SampleAnim") and
// the piece's 2D collider comes on after 2 s ("enableCollider").
// SetAnimExitScene(Des): hop to 1 left and 3 up of where it is; after 0.6 s the hop stops and the glide to Des
// starts, 1 s later the glide ends ("NextAnim").
//
// Fields: setAnim, setAnim2, speedAnim, Destination, anim1Destination. Entry points: SetAnimEnterScene,
// SetAnimExitScene.

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math/vector3.h"
#include "engine/routine.h"

class AnimationPiecesPart1 : public engine::Behaviour {
  ENGINE_COMPONENT(AnimationPiecesPart1, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<AnimationPiecesPart1>& t);

  static constexpr float kGlideLeftAfterASecond = 0.01f;

  void SetAnimEnterScene(engine::GameObject* Des);
  void SetAnimExitScene(engine::GameObject* Des);

  bool setAnim = false;
  bool setAnim2 = false;
  float speedAnim = 0.02f;
  engine::Ref<engine::GameObject> Destination;
  engine::Vector3 anim1Destination;

 protected:
  void Update() override;

 private:
  // Puts a piece still gliding on its target and stops the glide.
  void EndGlide();
  engine::Routine SampleAnim();
  engine::Routine enableCollider();
  engine::Routine NextAnim();
};
