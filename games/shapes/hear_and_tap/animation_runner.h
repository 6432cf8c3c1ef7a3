#pragma once
// AnimationRunner: the scenery of the hear-and-tap machine: gears, a red and a green light, a marching line and
// conveyor boxes. Its own animator (taken at Start) plays the scene's animations; their events call
// CorrectAnimations, InCorrectAnimations and SetScoreBoard. While that animator is in "SceneAnimation" or
// "CorrectAnimation" the game ignores taps and the idle hint (ShapesGameSelectPart1).
//
// - Start: when MakeBox is set, the box routine starts; the animator and the game (looked up by type) are taken.
// - Box routine, for the life of the object: while MakeBox is set, a copy of the box template goes under
//   boxesPlace with a random sprite of boxSprites on its UI image, and its BoxScript joins Boxes; then 10 s. The
//   first box comes at once. Destroyed boxes leave Boxes when the next one joins and are skipped meanwhile.
// - CorrectAnimations: gears turn, green light shown and red hidden, line hidden, MakeBox set, boxes move.
// - InCorrectAnimations: gears stop, red light shown and green hidden, line drawn, MakeBox cleared, boxes stop.
// - SetScoreBoard: the game's setScoreBoardSprite.
// Missing pieces are skipped: no template makes no box (one warning), an empty boxSprites keeps the template's
// sprite, a missing light, line, gear or game is left out.
//
// Fields: line, redLight, greenLight, gears, boxesPlace, Boxes, boxSprites, boxPrefab, animator, pass, MakeBox.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "gamekit/scene/line_maker.h"
#include "games/shapes/hear_and_tap/box_script.h"
#include "games/shapes/hear_and_tap/gear.h"

class ShapesGameSelectPart1;

class AnimationRunner : public engine::Behaviour {
  ENGINE_COMPONENT(AnimationRunner, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<AnimationRunner>& t);

  static constexpr float kBoxGap = 10.0f;  // seconds between new boxes

  void CorrectAnimations();
  void InCorrectAnimations();
  void SetScoreBoard();
  // True while the animator plays "SceneAnimation" or "CorrectAnimation" (false without an animator).
  bool HoldsInput() const;

  engine::Ref<LineMaker> line;
  engine::Ref<engine::Image> redLight;
  engine::Ref<engine::Image> greenLight;
  std::vector<engine::Ref<Gear>> gears;
  engine::Ref<engine::Transform> boxesPlace;
  std::vector<engine::Ref<BoxScript>> Boxes;
  std::vector<engine::SpriteRef> boxSprites;
  engine::Prefab boxPrefab;
  engine::Ref<engine::Animator> animator;
  engine::Ref<ShapesGameSelectPart1> pass;
  bool MakeBox = true;

 protected:
  void Start() override;

 private:
  engine::Routine MakeBoxes();
  void AddBox();
  void SetLights(bool correct);
  void SetRunning(bool running);

  bool warnedNoBox_ = false;
};
