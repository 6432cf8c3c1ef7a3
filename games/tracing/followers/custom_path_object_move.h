#pragma once
// CustomPathObjectMove: the letter journey's character follower. It walks a traced stroke like the hand does, with
// these differences: it shows no image; Move sets the character animator's bool "Moving"; MoveToStart(nmDayere)
// remembers the half-way turn, starts the walk, sets the game's setIgonreInput flag and hides the touch hand; the
// walk mirrors the object's x scale once when the target index passes half the polyline (integer division); after
// the last point (without loop) it clears "Moving", stops, sets finishedCharacterMoveOnCurve and the game's
// shouldMigrate flag. A looping character never ends its walk.
//
// Designer fields: those of PathObjectMove, then finishedCharacterMoveOnCurve, pass, hand, isNimDayere.
#include "engine/rendering/sprite_renderer.h"
#include "games/tracing/controller/trace_script_link.h"
#include "games/tracing/followers/path_object_move.h"

class CustomPathObjectMove : public PathObjectMove {
  ENGINE_COMPONENT(CustomPathObjectMove, PathObjectMove)

 public:
  static void Describe(engine::TypeBuilder<CustomPathObjectMove>& t);

  void Init() override;
  void MoveToStart(bool nmDayere);
  void Move() override;
  void Stop() override;
  void NextPoint() override;

  bool finishedCharacterMoveOnCurve = false;
  engine::Ref<ITraceScript> pass;
  engine::Ref<engine::SpriteRenderer> hand;
  bool isNimDayere = false;

 private:
  engine::Animator* CharacterAnimator() const;
};
