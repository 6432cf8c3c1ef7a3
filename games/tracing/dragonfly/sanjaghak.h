#pragma once
// Sanjaghak: one dragonfly of the dragonfly game. It animates (bool "Play") and, once told, flies away to below the
// bottom centre of the view along a spherical path in 2 to 4 s, and is destroyed when it gets there.
//
// Designer fields: moveToDownScreen, target, From, StartTime, TotalTime, animator. Entry points by name:
// Play_Animation, Stop_Animation, MoveToDownScreen.
#include "engine/behaviour.h"
#include "engine/rendering/animator.h"

class Sanjaghak : public engine::Behaviour {
  ENGINE_COMPONENT(Sanjaghak, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Sanjaghak>& t);

  void Play_Animation();
  void Stop_Animation();
  void MoveToDownScreen();

  bool moveToDownScreen = false;
  engine::Vector3 target;
  engine::Vector3 From;
  float StartTime = 0.0f;
  float TotalTime = 0.0f;
  engine::Ref<engine::Animator> animator;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Animator* TheAnimator();
};
