#pragma once
// Memorize_RunnerLoop_WordHandler: added by the gift-box runner to its two items (the level's and the wrong one).
//
// - OnMouseDown on the item's collider, unless IsInCenter: the effect under the item's slot hidden, the glide
//   started, IsInCenter set, the item's name spoken.
// - SetWordToCenterScreen (routine): the rising sound; each frame a 2.5 x deltaTime share of the way to the view's
//   centre (z 0) until the first step taken from within a squared distance of 0.5; then CanDrag, IsInCenter,
//   CenterPosition and the drag hint (to the pet, or to the bin for the wrong item).
// - Update while CanDrag: a press on the item's collider starts a drag (the item follows the pointer, keeping its
//   z); any release is judged: the level item within a squared 2D distance of 1.5 of the pet, the wrong one of its
//   bin (SatlTransform), is accepted (NewLoop); anything else puts the item back at CenterPosition with the
//   falling sound and a sad pet. No mistake is counted.
// - NewLoop (routine): the pet dances, the name again, the big star at the target, the item's sprites off, a wait
//   of the pet state's clip count + 1 seconds, then the game's next gift.
// Without a live game (OnHandler) a tap, a drop or a success does nothing.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"

class Memorize_RunnerLoop_OnHandler;

class Memorize_RunnerLoop_WordHandler : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_RunnerLoop_WordHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_RunnerLoop_WordHandler>& t);

  engine::Routine SetWordToCenterScreen();
  engine::Routine NewLoop();

  engine::Ref<Memorize_RunnerLoop_OnHandler> OnHandler;
  engine::Ref<engine::Transform> JanivarTransform;
  engine::Ref<engine::Transform> SatlTransform;
  engine::Vector3 CenterPosition;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  bool IsTrueOne = false;
  bool CanDrag = false;
  bool IsInCenter = false;
  bool DragStart = false;
  engine::Vector3 mousePos;
  engine::Vector3 touchPos;

 protected:
  void OnMouseDown() override;
  void Update() override;

 private:
  // The pet for the level item, the bin for the wrong one.
  engine::Transform* Target() const;
};
