#pragma once
// LookAtMouse: turns its object so that its up axis points at the pointer.
//
// - Update (every frame): calls FaceMouse() while `face` is set; with `face` clear the object keeps its last
//   rotation.
// - FaceMouse(): one turn step. (dx, dy) is the pointer's screen position (Input::mousePosition, which follows
//   the first touch) minus the object's world position projected to the screen by the main camera. The object's
//   world rotation becomes the turn about the view axis (z) by atan2(dy, dx) in degrees + 270: pointer straight
//   above gives 360 (upright; eulerAngles reads it as 0), straight to the right 270, to the left 450 (reads 90),
//   below 180. A pointer exactly on the object gives 270.
// Missing pieces: without a main camera, or when the projection is not finite, the step changes nothing.
//
// Designer fields: face (bool, default false). Entry points by name: FaceMouse.

#include "engine/behaviour.h"

class LookAtMouse : public engine::Behaviour {
  ENGINE_COMPONENT(LookAtMouse, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<LookAtMouse>& t);

  void FaceMouse();

  bool face = false;

  // The z angle in degrees set by the last turn step (before the rotation wraps it into [0, 360)); 0 before any.
  float lastAngle() const { return lastAngle_; }

 protected:
  void Update() override;

 private:
  float lastAngle_ = 0.0f;
};
