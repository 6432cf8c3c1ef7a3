#pragma once
// HoverController: one pad of the jumping-pets game. The game creates it, sets `mono` (itself) and `index`, and
// turns its collider on and off by column.
// - First update (Start): takes its 2D collider (adding a box when it has none) and `mono` as the game.
// - A press on its collider: refused when tapped before, when the game takes no taps (IsCanClickHover false) or
//   when another pad's tap is waiting; otherwise the first child's animator gets "Jump" and 0.3 s later the pad
//   joins hoversJumpedOn, LockColumns(index) runs, its collider goes off, it is marked tapped and the hint hand's
//   targets are refreshed.
//
// Fields: hasBeenClicked, index, mono, controller, collider.
#include "engine/behaviour.h"
#include "engine/physics/collider2d.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "games/numbers/jumping_pets/jumping_pets_game.h"

class HoverController : public engine::Behaviour {
  ENGINE_COMPONENT(HoverController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<HoverController>& t);

  // What a press does (OnMouseDown calls it).
  void Tap();
  engine::Collider2D* Collider() const;

  bool hasBeenClicked = false;
  int index = 0;
  engine::Ref<engine::Component> mono;
  engine::Ref<JumperMathController> controller;
  engine::Ref<engine::Collider2D> collider;

 protected:
  void Start() override;
  void OnMouseDown() override { Tap(); }

 private:
  engine::Routine Land();
};
