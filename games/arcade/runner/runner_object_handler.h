#pragma once
// RunnerObjectHandler: the endless runner adds it to each loaded item (the right and the wrong one) before the
// items are copied into the boxes, so every copy carries it with its values (every field is registered, and the
// engine copies through the registry).
//
// - Awake (also on each copy): takes the object's BoxCollider2D, adding one when there is none, and makes it a
//   3 x 3 trigger, disabled. The runner enables it once the item's box has opened and the trash can has landed.
// - OnMouseDown on that collider (a disabled collider is never hit): the first tap sets `controller` from `mono`,
//   calls InfiniteRunnerController::GoToMiddle with the item and sets `hasClicked`; later taps do nothing.
//   Without a live runner behind `mono` a tap does nothing (and is not used up).

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/ref.h"

class InfiniteRunnerController;

class RunnerObjectHandler : public engine::Behaviour {
  ENGINE_COMPONENT(RunnerObjectHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<RunnerObjectHandler>& t);

  bool isRight = false;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::Behaviour> mono;
  bool hasClicked = false;
  engine::Ref<InfiniteRunnerController> controller;

 protected:
  void Awake() override;
  void OnMouseDown() override;
};
