#pragma once
// NumberEyeController: one tappable closed eye of the number-bond game's ending. The game adds it to each closed
// eye of the grown numeral N and sets `eye` (the open eye of the same index) and `mono` (the game).
// - Start: a 1 x 1 trigger box collider on its object.
// - A press on that collider (OnMouseDown): `controller` = `mono` as the number-bond game; `eye` shown; the game's
//   eyeCounter + 1, and EndOfTheGame() when it reaches eyeTotal; then the collider is disabled and the closed eye
//   hidden, so each eye counts once.
// Mended: a `mono` that is not the number-bond game still opens the eye but counts nothing (logged once).
//
// Fields: eye, mono, controller.

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/ref.h"
#include "gamekit/hints/warn_once.h"

class EndlessNumberPart2;

class NumberEyeController : public engine::Behaviour {
  ENGINE_COMPONENT(NumberEyeController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<NumberEyeController>& t);

  engine::Ref<engine::GameObject> eye;
  engine::Ref<engine::Component> mono;
  engine::Ref<EndlessNumberPart2> controller;

 protected:
  void Start() override;
  void OnMouseDown() override;

 private:
  engine::Ref<engine::BoxCollider2D> collider_;
  hints::WarnOnce warnings_;
};
