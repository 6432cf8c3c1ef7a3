#pragma once
// The two helpers of the floating and sinking lab, each on an object two levels below the lab's controller:
// - AreaDetector (on the water area's collider): the pointer entering or leaving it tells the controller whether
//   the pointer is over the water.
// - WaterDetector (on the water surface's trigger): a body tagged "object" entering it asks the controller for a
//   splash at the body's x and the bottom of its first collider, sized by vertical velocity x mass / 40.
// No designer fields.
#include "engine/behaviour.h"

class FloatingObjectsController;

class AreaDetector : public engine::Behaviour {
  ENGINE_COMPONENT(AreaDetector, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<AreaDetector>& /*t*/) {}

 protected:
  void OnMouseEnter() override;
  void OnMouseExit() override;
};

class WaterDetector : public engine::Behaviour {
  ENGINE_COMPONENT(WaterDetector, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<WaterDetector>& /*t*/) {}

 protected:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The lab's controller as the component on the parent's parent of `self`, or null.
FloatingObjectsController* FindFloatingController(const engine::Component& self);
