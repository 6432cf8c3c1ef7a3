#pragma once
// NumberPositionChanger: an optional wander-and-turn behaviour of content objects. In Start, and whenever the
// object's (x, y) comes closer than 1 unit to the target's, PositionChange() draws a new target (x, y uniform in
// [-5, 5], z 0). Every frame the position moves a share deltaTime x speed of the way toward the target (slowing as
// it nears it) and the rotation turns a share deltaTime x rotateSpeed toward the angle atan2(dx, dy) about
// (0, 0, -1), so the object's up axis points at the target.
//
// Designer fields: speed (1.5), rotateSpeed (5), newPosition. Entry points by name: PositionChange.

#include "engine/behaviour.h"
#include "engine/math/vector3.h"

class NumberPositionChanger : public engine::Behaviour {
  ENGINE_COMPONENT(NumberPositionChanger, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<NumberPositionChanger>& t);

  void PositionChange();
  void LookAt2D(engine::Vector3 position);

  float speed = 1.5f;
  float rotateSpeed = 5.0f;
  engine::Vector3 newPosition;

 protected:
  void Start() override { PositionChange(); }
  void Update() override;
};
