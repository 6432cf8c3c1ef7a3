#pragma once
// Paru: one draggable oar of the oar quiz (the river game, and the dragonfly game through IOarQuizHost). A tap
// (release within 0.15 s of the press) replays its sound; a longer hold drags it; a drop within 2.0 of the boat's
// oar (`finalParoo`) is the answer: the right oar starts the boat and ends the game 9 s later, a wrong one counts an
// error and flies back at 700 units a second while every oar ignores input. A drop farther away just flies back.
// The two static flags are shared by every oar; the quiz resets them when it starts (ResetShared).
//
// Designer fields: isCorrectOne, pass, objectCollider, clickTime, basePosition, finalParoo, clip, moveToFirstPos,
// ghayegh, animator, tashvigh, wins (the shared ignoreInputForParoos and dragedObj are static, not fields).
#include "engine/assets/audio_clip.h"
#include "engine/fields.h"
#include "engine/physics/collider2d.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/touch_manager.h"
#include "games/tracing/river/oar_quiz_host.h"

class Paru : public Game::Asset::TouchManager {
  ENGINE_COMPONENT(Paru, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<Paru>& t);

  static constexpr float kTapSeconds = 0.15f;
  static constexpr float kDropDistance = 2.0f;
  static constexpr float kReturnSpeed = 700.0f;

  engine::Routine Play_AudioAndAnimation();
  engine::Routine GameOver();
  static float DistanceWithoutZ(engine::Vector3 inp, engine::Vector3 inp1);
  // Clears both shared flags (no oar dragged, input open).
  static void ResetShared();

  bool isCorrectOne = false;
  engine::Ref<IOarQuizHost> pass;
  engine::Ref<engine::Collider2D> objectCollider;
  float clickTime = 0.0f;
  engine::Vector3 basePosition;
  engine::Ref<engine::GameObject> finalParoo;
  engine::AudioClipRef clip;
  bool moveToFirstPos = false;
  engine::Ref<engine::Animator> ghayegh;
  engine::Ref<engine::Animator> animator;
  static inline bool ignoreInputForParoos = false;
  static inline int dragedObj = 0;
  engine::Prefab tashvigh;
  AudioClipContainerRef wins;

 protected:
  void Start() override;  // its own start: the touch tests use the mouse branch
  void Update() override;

 private:
  void Drop();
  void PlayClip();
  void CountMistake();
};
