#pragma once
// HoleEdgeChecker: on a child of a hole, beside the hole's edge collider. A solid contact that begins with an
// object named "Laser" chooses the hole: `pass.ChoosedOne` with the Hole on this object or a parent. Contacts with
// anything else, a missing game or a missing hole do nothing. The laser's body must be dynamic for the engine to
// report such a contact against the static edge (docs/space-ships.md).
//
// Designer fields: pass.

#include "engine/behaviour.h"
#include "engine/physics/collision2d.h"
#include "engine/ref.h"

class SpaceTrace;

class HoleEdgeChecker : public engine::Behaviour {
  ENGINE_COMPONENT(HoleEdgeChecker, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<HoleEdgeChecker>& t);

  engine::Ref<SpaceTrace> pass;

 protected:
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
};
