/*
 * Walks the character along a traced stroke by overriding steps of the base follower, which still
 * does the moving and arrival tests. MoveToStart sets up the walk, and the base's MoveTo calls the
 * Move override. NextPoint then runs at each arrival until the index leaves the polyline. The game
 * learns of the end through finishedCharacterMoveOnCurve and the shouldMigrate flag.
 */
#include "games/tracing/followers/custom_path_object_move.h"

#include "games/tracing/maths/follower_rules.h"

void CustomPathObjectMove::Describe(engine::TypeBuilder<CustomPathObjectMove>& t) {
  t.Field("finishedCharacterMoveOnCurve", &CustomPathObjectMove::finishedCharacterMoveOnCurve);
  t.Field("pass", &CustomPathObjectMove::pass);
  t.Field("hand", &CustomPathObjectMove::hand);
  t.Field("isNimDayere", &CustomPathObjectMove::isNimDayere);
  t.Method("MoveToStart", &CustomPathObjectMove::MoveToStart);
}

engine::Animator* CustomPathObjectMove::CharacterAnimator() const {
  const ITraceScript* game = pass.Get();
  return game == nullptr ? nullptr : game->CharacterAnimator();
}

void CustomPathObjectMove::Init() {
  SetUp();
  if (moveOnStart) {
    Move();
    return;
  }
  isRunning = false;
  reachedTarget = false;
  current = 0;
}

// This hides the base method, which is not virtual: a call through a PathObjectMove pointer would
// skip the input flag and the hand.
void CustomPathObjectMove::MoveToStart(bool nmDayere) {
  isNimDayere = nmDayere;
  PathObjectMove::MoveToStart();
  if (ITraceScript* game = pass.Get()) game->SetIgonreInput(true);
  if (engine::SpriteRenderer* sprite = hand.Get()) sprite->SetEnabled(false);
}

void CustomPathObjectMove::Move() {
  isRunning = true;
  if (engine::Animator* animator = CharacterAnimator()) animator->SetBool("Moving", true);
}

void CustomPathObjectMove::Stop() {
  isRunning = false;
  reachedTarget = false;
  current = 0;
}

void CustomPathObjectMove::NextPoint() {
  const int count = PolylineCount();
  current = tracing::NextPolylineIndex(current, reverse, loop, count).index;
  // Clearing isNimDayere after the flip keeps it to one mirror per walk.
  if (tracing::MirrorsHalfWay(isNimDayere, current, count)) {
    engine::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    isNimDayere = false;
  }
  // An index of count or more ends the walk: with 20 points, 19 is the last target.
  if (current < count) {
    MoveTo(current);
    return;
  }
  if (engine::Animator* animator = CharacterAnimator()) animator->SetBool("Moving", false);
  isRunning = false;
  reachedTarget = false;
  current = 0;
  finishedCharacterMoveOnCurve = true;
  if (ITraceScript* game = pass.Get()) game->SetShouldMigrate(true);
}
